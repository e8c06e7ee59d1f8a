#pragma once
// Text entities (single-line and multi-line) and text styles.
//
// Alignment codes: the low hexadecimal digit is the horizontal attachment
// (0 left, 1 centre, 2 right), the high digit the vertical one (0 baseline,
// 1 bottom, 2 middle, 3 top). 0x11 puts a text centred above its point,
// 0x21 centres it on its point, 0x31 hangs it centred below, 0x30 hangs it
// to the right below. SetAlignMode refuses any other code (returns -1 and
// keeps the mode).

#include <goxCmdMng/qoiEntity.h>

#include <afxstr.h>

#include <optional>
#include <string>

// The alignment code is valid.
bool qoiIsValidAlignMode(int mode);

// Text style: name, font, flag word, height (0: given per text) and width
// factor.
class qoiTextStyle {
public:
    qoiTextStyle() = default;

    void SetName(const wchar_t* name) { m_name = name ? name : L""; }
    const wchar_t* Name() const { return m_name.c_str(); }
    void SetFontName(const wchar_t* font) { m_font = font ? font : L""; }
    const wchar_t* FontName() const { return m_font.c_str(); }
    void SetFlags(unsigned flags) { m_flags = flags; }
    unsigned Flags() const { return m_flags; }
    void SetHeight(double h) { m_height = h; }
    double Height() const { return m_height; }
    void SetWidthFactor(double f) { m_widthFactor = f; }
    double WidthFactor() const { return m_widthFactor; }

private:
    std::wstring m_name;
    std::wstring m_font;
    unsigned m_flags = 0;
    double m_height = 0.0;
    double m_widthFactor = 1.0;
};

// Single-line text. Its placement points are the insertion point and the
// alignment point; SetPosition sets both.
class qoiText : public qoiEntity {
public:
    qoiText() = default;

    Kind Type() const override { return Kind::Text; }
    std::unique_ptr<qoiEntity> Clone() const override { return std::make_unique<qoiText>(*this); }

    void SetTextString(const wchar_t* text) { m_text = text ? text : L""; }
    const wchar_t* TextString() const { return m_text.c_str(); }
    int SetAlignMode(int mode);
    int AlignMode() const { return m_align; }
    void SetHeight(double h) { m_height = h; }
    double Height() const { return m_height; }
    void SetRotation(double radians) { m_rotation = radians; }
    double Rotation() const { return m_rotation; }
    void SetWidthFactor(double f) { m_widthFactor = f; }
    double WidthFactor() const { return m_widthFactor; }
    void SetPosition(const gePoint2d& p) { m_insert = p; m_alignPt = p; }
    void SetInsertPoint(const gePoint2d& p) { m_insert = p; }
    gePoint2d InsertPoint() const { return m_insert; }
    void SetAlignPoint(const gePoint2d& p) { m_alignPt = p; }
    gePoint2d AlignPoint() const { return m_alignPt; }
    // Style by name; empty: the current text style when the text is added.
    void SetTextStyle(const wchar_t* name) { m_style = name ? name : L""; }
    const wchar_t* TextStyle() const { return m_style.c_str(); }

private:
    std::wstring m_text;
    std::wstring m_style;
    int m_align = 0;
    double m_height = 0.0;
    double m_rotation = 0.0;
    double m_widthFactor = 1.0;
    gePoint2d m_insert;
    gePoint2d m_alignPt;
};

// Multi-line text. The string may hold the codes "\P" (paragraph break) and
// "\Cr|g|b;" ... "\C*;" (colour change and back to the entity's colour).
// Without a height of its own it takes its style's height.
class qoiMText : public qoiEntity {
public:
    qoiMText() = default;

    Kind Type() const override { return Kind::MText; }
    std::unique_ptr<qoiEntity> Clone() const override { return std::make_unique<qoiMText>(*this); }

    // "\P": the paragraph break.
    static constexpr const wchar_t* ParagraphBreak = L"\\P";
    // "\C255|0|0;" for red; a by-layer colour gives "\C*;".
    static CString ColorChangeTo(const qoiColor& color);
    // "\C*;": back to the entity's own colour.
    static CString ColorRestore();
    // The string without its codes, one entry per paragraph.
    static std::vector<std::wstring> PlainLines(const wchar_t* text);

    void SetTextString(const wchar_t* text) { m_text = text ? text : L""; }
    const wchar_t* TextString() const { return m_text.c_str(); }
    int SetAlignMode(int mode);
    int AlignMode() const { return m_align; }
    void SetPosition(const gePoint2d& p) { m_position = p; }
    gePoint2d Position() const { return m_position; }
    void SetHeight(double h) { m_height = h; }
    void ClearHeight() { m_height.reset(); }
    bool HasHeight() const { return m_height.has_value(); }
    // 0 when the text has no height of its own.
    double Height() const { return m_height.value_or(0.0); }
    void SetRotation(double radians) { m_rotation = radians; }
    double Rotation() const { return m_rotation; }
    // Reference width for wrapping; 0: no wrapping.
    void SetWidth(double w) { m_width = w; }
    double Width() const { return m_width; }
    // Line settings: spacing style (1 = at least) and spacing factor.
    void SetLineSpacing(int style, double factor) { m_lineStyle = style; m_lineFactor = factor; }
    void SetLineSpacingStyle(int style) { m_lineStyle = style; }
    int LineSpacingStyle() const { return m_lineStyle; }
    void SetLineSpacingFactor(double factor) { m_lineFactor = factor; }
    double LineSpacingFactor() const { return m_lineFactor; }
    // Style by name; empty: the current text style when the text is added.
    void SetTextStyle(const wchar_t* name) { m_style = name ? name : L""; }
    const wchar_t* TextStyle() const { return m_style.c_str(); }

private:
    std::wstring m_text;
    std::wstring m_style;
    int m_align = 0x30;  // top left
    gePoint2d m_position;
    std::optional<double> m_height;
    double m_rotation = 0.0;
    double m_width = 0.0;
    int m_lineStyle = 1;
    double m_lineFactor = 1.0;
};
