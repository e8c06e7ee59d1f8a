// The project queries: masonry flag, folder and name, and the general block
// of design parameters.
#include <RUVCad.h>

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>
#include <ruvSPara.h>

#include <algorithm>
#include <string>

namespace {

// Copies a text with its terminating null into a buffer of kRuvPathCapacity;
// a text that does not fit leaves the buffer empty.
int PutText(const std::wstring& text, wchar_t* buf)
{
    if (!buf) return kRuvNullArgument;
    if (text.size() + 1 > static_cast<size_t>(kRuvPathCapacity)) {
        buf[0] = L'\0';
        return kRuvTooLong;
    }
    std::copy(text.begin(), text.end(), buf);
    buf[text.size()] = L'\0';
    return kRuvOk;
}

std::wstring Str(const CString& s) { return std::wstring(s.GetString(), static_cast<size_t>(s.GetLength())); }

// A number of the design-parameter store, int or float; false when absent.
bool Param(int no, double& out)
{
    const ruvSParaRecord* r = ruvGetSPara(no);
    if (!r) return false;
    if (r->type == ruvSParaRecord::kInt) {
        out = r->iVal;
        return true;
    }
    if (r->type == ruvSParaRecord::kFloat) {
        out = static_cast<double>(r->fVal);
        return true;
    }
    return false;
}

}  // namespace

int ruvGetIsQik(int* flag)
{
    const GoxData::ModelDocument* doc = GoxData::CurrentModel();
    if (flag) *flag = doc && doc->masonry ? 1 : 0;
    if (!doc) return kRuvNoProject;
    return flag ? kRuvOk : kRuvNullArgument;
}

int ruvGetPrjPath(wchar_t* path)
{
    if (!goxProjectInfo::IsProjectLoaded()) {
        if (path) path[0] = L'\0';
        return path ? kRuvNoProject : kRuvNullArgument;
    }
    return PutText(Str(goxProjectInfo::ProjectPath()), path);
}

int ruvGetPrjName(wchar_t* name, int withFolder)
{
    if (!goxProjectInfo::IsProjectLoaded()) {
        if (name) name[0] = L'\0';
        return name ? kRuvNoProject : kRuvNullArgument;
    }
    std::wstring text = Str(goxProjectInfo::ProjectName());
    if (withFolder) text = Str(goxProjectInfo::ProjectPath()) + text;
    return PutText(text, name);
}

int ruvGetDesignParameter(double* block)
{
    if (!block) return kRuvNullArgument;
    std::fill(block, block + kRuvDesignParameterCount, 0.0);
    // Position in the block, parameter number.
    static const int kPlaces[][2] = {{2, 901}, {3, 1110}, {9, 801}, {11, 803}, {14, 804}, {49, 805}};
    for (const auto& [at, no] : kPlaces) {
        double v = 0.0;
        if (Param(no, v)) block[at] = v;
    }
    return goxProjectInfo::IsProjectLoaded() ? kRuvOk : kRuvNoProject;
}
