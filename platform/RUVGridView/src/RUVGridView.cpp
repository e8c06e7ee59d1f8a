// The grid control stand-in: a row and check-box model without drawing.
#include <RUVGridView.h>
#include <RUVGridView/standin.h>

#include <algorithm>

namespace {
int Clamp(int v, int hi) { return std::max(0, std::min(v, hi)); }
}  // namespace

bool RUVGridView::IsCell(int row, int col) const {
    return row >= 0 && row < GetGvAllRowCount() && col >= 0 && col < m_cols;
}

void RUVGridView::DeleteGvAllItem() {
    m_rows.clear();
    m_cols = 0;
    m_fixedRows = m_fixedCols = 0;
    m_treeBoxes = false;
    m_colWidth.clear();
    m_colLocation.clear();
    m_colEditable.clear();
}

void RUVGridView::SetGvColRowCount(int rows, int cols) {
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    m_cols = cols;
    m_rows.resize(static_cast<size_t>(rows));
    for (Row& r : m_rows)
        r.resize(static_cast<size_t>(cols));
    m_colWidth.resize(static_cast<size_t>(cols), 0);
    m_colLocation.resize(static_cast<size_t>(cols), 0);
    m_colEditable.resize(static_cast<size_t>(cols), false);
    m_fixedRows = Clamp(m_fixedRows, rows);
    m_fixedCols = Clamp(m_fixedCols, cols);
}

void RUVGridView::SetGvFixedCount(int rows, int cols) {
    m_fixedRows = Clamp(rows, GetGvAllRowCount());
    m_fixedCols = Clamp(cols, m_cols);
}

int RUVGridView::GetGvTreeCol() const { return m_fixedCols < m_cols ? m_fixedCols : -1; }

void RUVGridView::InsertGvCheckBoxToTree() {
    m_treeBoxes = true;
    const int tree = GetGvTreeCol();
    if (tree < 0)
        return;
    for (int r = m_fixedRows; r < GetGvAllRowCount(); ++r) {
        Cell& c = m_rows[static_cast<size_t>(r)][static_cast<size_t>(tree)];
        if (c.box < 0)
            c.box = 0;
    }
}

void RUVGridView::SetGvTitleText(int col, const CString& text) {
    if (IsCell(0, col))
        m_rows[0][static_cast<size_t>(col)].text = text.GetString();
}

int RUVGridView::InsertGvItems(const CString& text, int) {
    if (m_cols <= 0)
        return -1;
    Row row(static_cast<size_t>(m_cols));
    const int tree = GetGvTreeCol();
    if (tree >= 0) {
        row[static_cast<size_t>(tree)].text = text.GetString();
        if (m_treeBoxes)
            row[static_cast<size_t>(tree)].box = 0;
    }
    m_rows.push_back(std::move(row));
    return GetGvAllRowCount() - 1;
}

void RUVGridView::SetGvCheckBoxStat(int row, int col, int state) {
    if (!IsCell(row, col))
        return;
    Cell& c = m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (c.box >= 0)
        c.box = state ? 1 : 0;
}

int RUVGridView::GetGvCheckBoxStat(int row, int col) const {
    if (!IsCell(row, col))
        return -1;
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].box;
}

void RUVGridView::SetGvRowColSize(int height, int width) {
    m_rowHeight = height;
    m_defaultWidth = width;
}

void RUVGridView::SetGvColWidth(int col, int width) {
    if (col >= 0 && col < m_cols)
        m_colWidth[static_cast<size_t>(col)] = width;
}

void RUVGridView::SetGvColLocation(int col, int location) {
    if (col >= 0 && col < m_cols)
        m_colLocation[static_cast<size_t>(col)] = location;
}

void RUVGridView::SetGvColEditable(int col) {
    if (col >= 0 && col < m_cols)
        m_colEditable[static_cast<size_t>(col)] = true;
}

CString RUVGridView::GetGvCellText(int row, int col) const {
    if (!IsCell(row, col))
        return CString();
    return CString(m_rows[static_cast<size_t>(row)][static_cast<size_t>(col)].text.c_str());
}

int RUVGridView::GetGvColWidth(int col) const {
    if (col < 0 || col >= m_cols)
        return 0;
    const int w = m_colWidth[static_cast<size_t>(col)];
    return w > 0 ? w : m_defaultWidth;
}

bool RUVGridView::IsGvColEditable(int col) const {
    return col >= 0 && col < m_cols && m_colEditable[static_cast<size_t>(col)];
}

// ---------------------------------------------------------------- stand-in actions
RUVGridView* RUVGridFind(CWnd& window, int id) { return dynamic_cast<RUVGridView*>(window.GetDlgItem(id)); }

BOOL RUVGridToggleCheckBox(CWnd& window, int id, int row, int col) {
    RUVGridView* grid = RUVGridFind(window, id);
    if (!grid || !grid->IsWindowVisible() || !grid->IsWindowEnabled())
        return FALSE;
    const int state = grid->GetGvCheckBoxStat(row, col);
    if (state < 0)
        return FALSE;
    grid->SetGvCheckBoxStat(row, col, state ? 0 : 1);
    return TRUE;
}
