#pragma once
// Table records of the drawing database: layers and line types.

#include <goxCmdMng/qoiColor.h>
#include <goxCmdMng/qoiTypes.h>

#include <string>
#include <vector>

// A layer: name, colour and line type (0: continuous).
class qoiLayer {
public:
    qoiLayer() = default;
    qoiLayer(const wchar_t* name, const qoiColor& color) : m_name(name ? name : L""), m_color(color) {}

    void SetName(const wchar_t* name) { m_name = name ? name : L""; }
    const wchar_t* Name() const { return m_name.c_str(); }
    void SetColor(const qoiColor& c) { m_color = c; }
    const qoiColor& Color() const { return m_color; }
    void SetLineTypeId(qoiObjectID id) { m_lineType = id; }
    qoiObjectID LineTypeId() const { return m_lineType; }

private:
    std::wstring m_name;
    qoiColor m_color;
    qoiObjectID m_lineType = kQoiNullID;
};

// A line-type definition: name, description and dash pattern in drawing
// units (mm): a positive value is a dash, a negative one a gap, 0 a dot. An
// empty pattern is a continuous line.
class qoiLineType {
public:
    qoiLineType() = default;
    qoiLineType(const wchar_t* name, const wchar_t* description, std::vector<double> pattern)
        : m_name(name ? name : L""), m_description(description ? description : L""), m_pattern(std::move(pattern))
    {
    }

    void SetName(const wchar_t* name) { m_name = name ? name : L""; }
    const wchar_t* Name() const { return m_name.c_str(); }
    void SetDescription(const wchar_t* text) { m_description = text ? text : L""; }
    const wchar_t* Description() const { return m_description.c_str(); }
    void SetPattern(std::vector<double> pattern) { m_pattern = std::move(pattern); }
    const std::vector<double>& Pattern() const { return m_pattern; }
    bool IsContinuous() const { return m_pattern.empty(); }

private:
    std::wstring m_name;
    std::wstring m_description;
    std::vector<double> m_pattern;
};
