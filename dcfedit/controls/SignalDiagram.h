#pragma once
// CSignalDiagram: a static control that draws the timing diagram of an
// exposure signal from a short text, "mode:trigger;pol:neg;high:10;low:0":
// a level axis, a time axis with "clk", the signal as a red line (edges
// dotted) and its low and high times as numbers. Setting the window text
// parses it; the text itself is not kept.
//
// The drawing is computed as data first (Layout), from the client size and
// the size of each text, so that its geometry can be checked on its own.

#include <QLine>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class CSignalDiagram : public QWidget {
    Q_OBJECT

public:
    struct Label {
        std::string text;
        QPoint topLeft;
    };
    struct Drawing {
        QLine levelAxis;
        QLine timeAxis;
        std::vector<QLine> ticks;  // each from its first pixel to one past its last
        Label clk;
        std::vector<QPoint> signal;  // a polyline
        std::vector<Label> numbers;
    };
    using TextSize = std::function<QSize(const std::string&)>;

    explicit CSignalDiagram(QWidget* parent = nullptr);

    // Reads the tokens "pol:", "low:", "high:" and "mode:" (separated by ';');
    // fields no token names keep their values. False for a null text (which
    // changes nothing) and when a token was not recognised (the others
    // still count).
    bool ParseText(const char* text);
    // Parses the text and repaints the whole control when it was recognised.
    bool SetWindowText(const char* text);

    bool IsPositivePolarity() const { return m_bPositive; }
    bool IsTriggerMode() const { return m_bTrigger; }
    int GetLowTime() const { return m_nLowTime; }
    int GetHighTime() const { return m_nHighTime; }

    // The drawing for a client area of that size.
    Drawing Layout(QSize client, const TextSize& measure) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bPositive = true;
    bool m_bTrigger = false;
    int m_nLowTime = 0;
    int m_nHighTime = 0;
};
