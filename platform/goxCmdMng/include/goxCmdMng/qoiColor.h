#pragma once
// Colours of drawing entities and the host's configured colour table.

#include <cstdint>

class qoiColorTable;

// A colour of four bytes: red, green, blue and the colour method. The
// default colour is "by layer": the entity takes its layer's colour.
class qoiColor {
public:
    enum Method : std::uint8_t { kByLayer = 0, kRgb = 1 };

    constexpr qoiColor() = default;
    constexpr qoiColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : m_r(r), m_g(g), m_b(b), m_method(kRgb) {}

    static constexpr qoiColor ByLayer() { return qoiColor(); }
    // From 0xRRGGBB.
    static constexpr qoiColor FromRgb(std::uint32_t rrggbb)
    {
        return qoiColor(static_cast<std::uint8_t>((rrggbb >> 16) & 0xFFu), static_cast<std::uint8_t>((rrggbb >> 8) & 0xFFu),
                        static_cast<std::uint8_t>(rrggbb & 0xFFu));
    }

    constexpr bool IsByLayer() const { return m_method == kByLayer; }
    constexpr Method GetMethod() const { return static_cast<Method>(m_method); }
    constexpr std::uint8_t Red() const { return m_r; }
    constexpr std::uint8_t Green() const { return m_g; }
    constexpr std::uint8_t Blue() const { return m_b; }
    // 0xRRGGBB (0 for a by-layer colour).
    constexpr std::uint32_t Rgb() const
    {
        return IsByLayer() ? 0u : (std::uint32_t{m_r} << 16) | (std::uint32_t{m_g} << 8) | std::uint32_t{m_b};
    }

    friend constexpr bool operator==(const qoiColor& a, const qoiColor& b)
    {
        return a.m_method == b.m_method && (a.IsByLayer() || (a.m_r == b.m_r && a.m_g == b.m_g && a.m_b == b.m_b));
    }

    // The host's configured colour table. Entries used by the masonry
    // drawings: 5 and 9-15 layer colours, 10 bottom-frame axial forces,
    // 11 a passed height-thickness check, 12 a failed check (red), 15 the
    // highlight of picked members.
    static qoiColorTable ColorCFG;

private:
    std::uint8_t m_r = 0;
    std::uint8_t m_g = 0;
    std::uint8_t m_b = 0;
    std::uint8_t m_method = kByLayer;
};
static_assert(sizeof(qoiColor) == 4, "a host colour is four bytes");

// Fixed-size table of configured colours. An index outside 0 .. size()-1
// throws std::out_of_range.
class qoiColorTable {
public:
    static constexpr int kSize = 16;

    qoiColorTable();

    const qoiColor& operator[](int i) const;
    qoiColor& operator[](int i);
    const qoiColor& GetAt(int i) const { return (*this)[i]; }
    static constexpr int size() { return kSize; }
    const qoiColor* data() const { return m_colors; }

    // Puts back the colours the host starts with.
    void ResetDefaults();

private:
    qoiColor m_colors[kSize];
};
