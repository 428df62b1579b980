#pragma once
// The console's client area. It paints the interpreter's screen of 80 by 25
// cells in the monospace font (one cell per character, from the first shown
// column and row, with one blank row below the text), scrolls when the
// window shows fewer cells, queues the keys typed into it and shows the
// caret at the interpreter's cursor.
//
// The interpreter thread never touches the widget: its notices reach it as
// calls queued to the GUI thread (CMDIInterWnd posts them).
#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>
#include <functional>

class CInterApp;

class CInterConsoleScreen : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kInitialCaretHeight = 3;
    static constexpr int kCaretBlinkMs = 200;

    CInterConsoleScreen(CInterApp& app, const QFont& font, QWidget* parent);

    // The code a navigation key queues (with Ctrl only PgUp, PgDn, End,
    // Home, Left and Right have one); 0 for every other key.
    static int ExtendedKeyCode(int qtKey, bool ctrl);
    static bool IsNavigationKey(int qtKey);

    // A character cell: the font's widest character by its height plus its
    // external leading.
    QSize CellSize() const { return m_cell; }
    // The first shown column (x) and row (y).
    QPoint ScrollPosition() const;
    // The columns (width) and rows (height) that do not fit the window.
    QSize ScrollRange() const { return m_range; }
    // Where the caret is drawn, in the viewport; at the bottom of the cell.
    QRect CaretRect() const;
    bool IsCaretShown() const { return m_caretShown; }
    int CaretHeight() const { return m_caretHeight; }

    // The interpreter's notices, on the GUI thread.
    void InvalidateRows(int firstRow, int lastRow);
    void PlaceCaret(int column, int row);
    void SetCaretHeight(int pixels);

    // A right click: the point on the screen.
    std::function<void(const QPoint&)> onContextMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab and Shift+Tab are keys of the console, not focus moves.
    bool focusNextPrevChild(bool next) override { return false; }

private:
    void UpdateScrollRanges();
    void UpdateCaret();
    // Queues the characters of a key-down; false when it had none.
    bool QueueCharacters(const QString& text);

    CInterApp& m_app;
    QFont m_font;
    QSize m_cell;
    int m_ascent = 0;
    QSize m_range;
    int m_caretColumn = 0;
    int m_caretRow = 0;
    int m_caretHeight = kInitialCaretHeight;
    bool m_caretShown = false;
    bool m_caretBlinkOn = false;
    QRect m_caretDrawn;
    QTimer m_blink;
};
