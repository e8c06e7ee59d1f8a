// The host's grid control: a table of text cells with fixed (title) rows and
// columns and check boxes in its tree column. A dialog attaches it to a
// custom control of its template (DDX_Control or SubclassDlgItem).
#pragma once
#include <afxwin.h>

#include <string>
#include <vector>

// The parent of a top-level row of InsertGvItems.
constexpr int GLVI_ROOT = -1;

class RUVGridView : public CWnd {
public:
    RUVGridView() = default;
    ~RUVGridView() override = default;

    // Empties the table: no rows, no columns, no fixed rows or columns.
    void DeleteGvAllItem();
    // Sets the number of rows (title rows included) and columns; new cells
    // are empty and carry no check box, cells beyond the new size are lost.
    void SetGvColRowCount(int rows, int cols);
    // The number of fixed rows (titles) and fixed columns, each within the
    // table's size.
    void SetGvFixedCount(int rows, int cols);
    // Gives every row the tree column's check box (the first column after
    // the fixed ones); rows added later get one too.
    void InsertGvCheckBoxToTree();
    // The title text of a column (the cell in row 0).
    void SetGvTitleText(int col, const CString& text);
    // Appends a row whose tree-column cell holds text; its box is cleared.
    // The row's index; -1 when the table has no column.
    int InsertGvItems(const CString& text, int parent);
    // The check box of a cell: 1 checked, 0 cleared. Setting a cell without
    // a box does nothing; reading one gives -1.
    void SetGvCheckBoxStat(int row, int col, int state);
    int GetGvCheckBoxStat(int row, int col) const;
    // The number of rows, the title row included.
    int GetGvAllRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetGvColCount() const { return m_cols; }
    // Layout; kept, not drawn.
    void SetGvRowColSize(int height, int width);
    void SetGvColWidth(int col, int width);
    void SetGvColLocation(int col, int location);
    void SetGvColEditable(int col);

    // What the table holds, for the host's display and for tests.
    CString GetGvCellText(int row, int col) const;
    int GetGvFixedRowCount() const { return m_fixedRows; }
    int GetGvFixedColCount() const { return m_fixedCols; }
    int GetGvTreeCol() const;
    int GetGvColWidth(int col) const;
    bool IsGvColEditable(int col) const;

private:
    struct Cell {
        std::wstring text;
        int box = -1;  // -1 no box, else its state
    };
    using Row = std::vector<Cell>;

    bool IsCell(int row, int col) const;

    std::vector<Row> m_rows;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    bool m_treeBoxes = false;
    int m_rowHeight = 0;
    int m_defaultWidth = 0;
    std::vector<int> m_colWidth;     // 0: the default width
    std::vector<int> m_colLocation;  // text alignment code
    std::vector<bool> m_colEditable;
};
