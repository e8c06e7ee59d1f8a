// The design-parameter block at the head of the building report: the design
// parameters in force, partly from the project record and partly straight
// from the host's parameter store.
#include "kivelt/KiveltFun.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"
#include "kivelt/qtWindPara.h"

#include <ruvSPara.h>

#include <algorithm>
#include <vector>

#include "qtProjectModel.h"

namespace {

const wchar_t* YesNo(int on) { return on ? L"是" : L"否"; }

int ParaInt(int no) {
    int v = 0;
    KiveltFun::GetParaInt(no, v);
    return v;
}

double ParaFloat(int no) {
    float v = 0.0f;
    KiveltFun::GetParaFloat(no, v);
    return static_cast<double>(v);
}

class Writer {
public:
    explicit Writer(qtStdioFileEx& file) : m_file(file) {}
    void operator()(const wchar_t* text) { m_file.WriteString(text); }
    template <class... Args>
    void operator()(const wchar_t* format, const Args&... args) {
        CString line;
        line.Format(format, args...);
        m_file.WriteString(line);
    }

private:
    qtStdioFileEx& m_file;
};

// The host's display name of a parameter code; empty when the host has none.
const wchar_t* ParaName(int code) {
    const wchar_t* name = ruvGetParaName(code);
    return name ? name : L"";
}

const wchar_t* FloorStiffName(int code) {
    switch (code) {
    case 110902:
        return L"刚柔性";
    case 110903:
        return L"  柔性";
    default:
        return L"  刚性";
    }
}

const wchar_t* QualityName(int code) {
    switch (code) {
    case 110201:
        return L"A";
    case 110203:
        return L"C";
    default:
        return L"B";
    }
}

const wchar_t* RoughnessName(int code) {
    switch (code) {
    case 20101:
        return L"A";
    case 20102:
        return L"B";
    case 20103:
        return L"C";
    case 20104:
        return L"D";
    default:
        return L"未定义";
    }
}

}  // namespace

void qtProject::OutputQTTotal(qtStdioFileEx& file) const {
    Writer out(file);
    out(L"     **********************************************************\n");
    out(L"     *                      设计参数输出                      *\n");
    out(L"     **********************************************************\n");
    out(L"\n");
    out(L"     总信息 ..............................................\n");
    out(L"     结构类别:                          %s\n", IsFrame() ? L"          底框结构" : L"          砌体结构");
    out(L"     结构总层数:                                       %3d\n", qtProjectModel::FloorNum());
    out(L"     结构总高度(m):                           %12.2f\n", qtProjectModel::TotalHeight() / 1000.0);
    out(L"     楼面刚度类型:                                  %s\n", FloorStiffName(ParaInt(1109)));
    out(L"     砼墙与砌体弹性模量比:                            %.2f\n", m_dEModularRatio);
    out(L"     砌体容重 (kN/m3):                        %12.2f\n", ParaFloat(804));
    out(L"     混凝土容重 (kN/m3):                      %12.2f\n", ParaFloat(801));
    out(L"     施工质量等级:                                       %s\n", QualityName(m_nConstructQuality));
    if (IsQKQT())
        out(L"     砌块孔洞率                               %12.0f\n", m_dHoleRatio);
    out(L"     地下室结构嵌固高度(mm)                   %12.0f\n", m_dRestrictH);
    out(L"     结构重要性系数                           %12.2f\n", m_dZYXXS);
    out(L"     坡屋顶计算高度附加值(mm):                  %10.f\n", m_dSlopAddHeight);
    // The method the stiffness step used: the formula stands in when the
    // finite elements cannot run. Before any stiffness step, the setting.
    const int usedMethod = qtProjectModel::WallStiffMethodUsed();
    const int method = usedMethod ? usedMethod : m_nCalcWallStiffByFinite;
    out(L"     墙刚度计算方法:                              %s\n", method == 111201 ? L"有限元法" : L"常规算法");
    // Storeys of a finite-element run that took the formula (a refused
    // line, a frame the library could not solve).
    if (usedMethod == 111201) {
        CString storeys;
        for (int n : qtProjectModel::StoreysByFormulaStiffness())
            storeys.AppendFormat(storeys.IsEmpty() ? L"%d" : L"、%d", n);
        if (!storeys.IsEmpty())
            out(L"     按公式计算墙刚度的楼层:                      第%s层\n", storeys.GetString());
    }
    out(L"     地震烈度:                                   %s\n", ParaName(ParaInt(302)));
    out(L"     是否自动分塔计算:                                  %s\n", YesNo(m_nCalcByTower));
    out(L"     是否考虑顶层平面小时考虑地震作用放大:              %s\n", YesNo(m_nTopFlrFactor));
    out(L"\n");

    if (IsFrame()) {
        out(L"     底框信息 ............................................\n");
        out(L"     底框层数:                                           %d\n", m_nFramNum);
        // With the code's wall-beam check, how many of the spans it checked
        // met GB 50003-2011 7.3 and were relieved, once a calculation ran.
        int relieved = -1, checked = -1;
        qtProjectModel::WBeamSpanCounts(relieved, checked);
        if (m_nCalcBemLodByStd && relieved >= 0 && checked >= 0)
            out(L"     是否按规范确定墙梁上部荷载:                        是（按墙梁计算%d跨，共%d跨）\n", relieved,
                checked);
        else
            out(L"     是否按规范确定墙梁上部荷载:                        %s\n", YesNo(m_nCalcBemLodByStd));
        out(L"     是否按经验考虑墙梁上部荷载折减:                    %s\n", YesNo(m_nCalcBemLodByExp));
        if (m_nCalcBemLodByExp) {
            out(L"     有洞口墙梁荷载折减系数:                     %12.2f\n", m_dRatioBemLodWithHole);
            out(L"     无洞口墙梁荷载折减系数:                     %12.2f\n", m_dRatioBemLodNoHole);
        }
        out(L"     是否计算风荷载作用:                                %s\n", YesNo(m_nCalcWind));
        if (m_nCalcWind) {
            // The segment lines show element n of the host arrays 213 and 214,
            // n being the segment count, which the wind load takes as at most
            // 3 segments (and none below 0); element 0 is each array's count
            // word, and an element the array does not hold shows as 0.
            const int n = std::clamp(ParaInt(212), 0, qtWindPara::kSegments);
            std::vector<int> tops;
            std::vector<float> coefs;
            KiveltFun::GetParaInts(213, tops);
            KiveltFun::GetParaFloats(214, coefs);
            const int top = n >= 1 && static_cast<size_t>(n) < tops.size() ? tops[static_cast<size_t>(n)] : 0;
            const double coef =
                n >= 1 && static_cast<size_t>(n) < coefs.size() ? static_cast<double>(coefs[static_cast<size_t>(n)]) : 0.0;
            int roughness = 0;
            const int hasRoughness = KiveltFun::GetParaInt(201, roughness);
            out(L"     风荷载信息 ..........................................\n");
            out(L"     修正后的基本风压 (kN/m2):            WO =%12.2f\n", ParaFloat(202));
            out(L"     地面粗糙程度 :                        %s\n", hasRoughness ? RoughnessName(roughness) : L"未定义");
            out(L"     结构X向基本周期（秒）:               T1 =%12.2f\n", ParaFloat(203));
            out(L"     风荷载计算用阻尼比 :                     %12.2f\n", ParaFloat(205));
            out(L"     是否考虑横风向风振:                                %s\n", YesNo(ParaInt(207)));
            out(L"     设缝多塔背风面体型系数:                  %12.1f\n", ParaFloat(215));
            out(L"     水平风荷载体型分段数:                    %12d\n", n);
            out(L"     水平风荷载体型分段最高层号:              %12d\n", top);
            out(L"     水平风荷载体型系数:                      %12.1f\n", coef);
        }
    }
    out(L"\n\n");
}
