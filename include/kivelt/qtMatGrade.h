// Masonry material grades of one storey and tower: mortar M, blocks MU, grout
// concrete Cb and the mortar type. Values outside their ranges are never kept:
// they are replaced by the defaults M5, MU10, Cb20 and mixed mortar (the
// readers of the user's grades refuse such values before they come here).
// M0 is a grade: mortar of zero strength, fresh mortar during construction
// (GB 50003-2011 3.2.4), the tables' first column.
#pragma once
#include <vector>

class qtMatGrade {
public:
    static constexpr double kDefaultM = 5.0;
    static constexpr double kDefaultMu = 10.0;
    static constexpr double kDefaultCb = 20.0;
    static constexpr int kDefaultMortarType = 0;

    qtMatGrade() = default;
    qtMatGrade(int storey, int tower) : m_nFloor(storey), m_nTower(tower) {}
    qtMatGrade(const qtMatGrade&) = default;
    qtMatGrade& operator=(const qtMatGrade&) = default;

    // Copies the grades and the mortar type, not the indices.
    void CopyGrade(const qtMatGrade& other);
    void SetFlrTow(int storey, int tower);

    // Each stores the value and returns 1 when it is in range, else stores
    // the default and returns 0.
    int SetGradeM(double m);
    int SetGradeMu(double mu);
    int SetGradeCb(double cb);
    int SetMortarType(int type);

    // The ranges the strength tables of GB 50003-2011 3.2.1 take, bounds
    // included: M from 0 (fresh mortar) to 20 (Mb20, the strongest mortar
    // they list); MU from 0.1 to 100 (no unit has strength 0; stone goes up
    // to MU100); Cb from 0 (masonry that is not grouted) to 100. The mortar
    // type is 0 or 1.
    static constexpr double kMinM = 0.0;
    static constexpr double kMaxM = 20.0;
    static constexpr double kMinMu = 0.1;
    static constexpr double kMaxMu = 100.0;
    static constexpr double kMinCb = 0.0;
    static constexpr double kMaxCb = 100.0;
    static int IsGradeMValid(double m);
    static int IsGradeMuValid(double mu);
    static int IsGradeCbValid(double cb);
    static int IsMortarTypeValid(int type);

    // M, MU, Cb and the mortar type from v[0..3]; the type is taken when
    // v[3] truncates to 0 or 1 (rounded up from 0.9), else mixed mortar.
    void SetMatGrade(const double v[4]);
    void SetData(int storey, int tower, const double v[4]);
    void SetData(int storey, int tower, double m, double mu, double cb, int type);

    int IsValid() const;

    int GetFloor() const { return m_nFloor; }
    int GetTower() const { return m_nTower; }
    double GetGradeM() const { return m_dM; }
    double GetGradeMu() const { return m_dMu; }
    double GetGradeCb() const { return m_dCb; }
    int GetMortarType() const { return m_nMortarType; }

    // Sizes v to storeys x towers entries (entry i * towers + j for storey i,
    // tower j); existing entries keep their grades. Empty when either count is
    // below 1.
    static void ResizeMatGradeVector(std::vector<qtMatGrade>& v, int storeys, int towers);

private:
    int m_nFloor = -1;
    int m_nTower = 0;
    double m_dM = kDefaultM;
    double m_dMu = kDefaultMu;
    double m_dCb = kDefaultCb;
    int m_nMortarType = kDefaultMortarType;
};
