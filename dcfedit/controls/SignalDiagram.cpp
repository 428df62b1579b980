/*
 * Turns a short text describing a clock or trigger signal into a small timing diagram.
 * SetWindowText has ParseText store the polarity, times and mode in the members and then requests
 * a repaint; paintEvent passes the client size and a text-measuring function to Layout and draws
 * the lines and labels it returns. Layout itself paints nothing, so all geometry depends only on
 * those members, the size and the measured texts.
 */
#include "dcfedit/controls/SignalDiagram.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/Format.h"
#include "platform/Numbers.h"

namespace {

// Halving rounds down, also below zero.
int Half(int value)
{
    // Half(-3) is -(4 / 2) = -2, where plain division would give -1. Label positions go negative
    // when a text is wider than its space.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// A decimal integer as the C library's atoi reads it (leading blanks, a
// sign, the digits that follow; none gives 0), held to the int range.
int ReadTime(std::string_view text)
{
    int32_t value = 0;
    quillon::NumberScan scan = quillon::ScanInt32(text, value, quillon::IntBase::Decimal);
    if (scan.status == quillon::NumberStatus::Ok) return value;
    if (scan.status != quillon::NumberStatus::OutOfRange) return 0;
    // The scan reports only that the number does not fit, so the sign is looked up again to choose
    // the limit: "-99999999999" gives the int minimum.
    size_t sign = text.find_first_not_of(" \t\n\v\f\r");
    bool negative = sign != std::string_view::npos && text[sign] == '-';
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

// The token is shortened only on a match, so ParseText can try one prefix after another on the
// same token.
bool TakePrefix(std::string_view& token, std::string_view prefix)
{
    if (token.substr(0, prefix.size()) != prefix) return false;
    token.remove_prefix(prefix.size());
    return true;
}

// The ticks that divide an axis into n equal steps.
void AddTicks(std::vector<QLine>& ticks, QPoint start, QPoint step, int n, QLine tick)
{
    // Neither end of the axis gets a tick: n = 5 gives four.
    for (int i = 1; i < n; ++i) ticks.push_back(tick.translated(start + step * i));
}

const QColor kAxisColour(128, 128, 0);
const QColor kSignalColour(255, 0, 0);

}  // namespace

CSignalDiagram::CSignalDiagram(QWidget* parent) : QWidget(parent) {}

bool CSignalDiagram::ParseText(const char* text)
{
    if (!text) return false;
    // Known tokens are stored even if another one is not recognised, and settings the text does
    // not name keep their values.
    bool recognised = true;
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view token = rest.substr(0, end);
        // Drops the token and its semicolon: for "low:5;high:10" the semicolon is at 5 and six
        // characters go. The last token may lack one, and then everything goes.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (token.empty()) continue;
        // Any value but "pos" means negative polarity, just as any mode but "trigger" means the
        // periodic form.
        if (TakePrefix(token, "pol:")) m_bPositive = token == "pos";
        else if (TakePrefix(token, "low:")) m_nLowTime = ReadTime(token);
        else if (TakePrefix(token, "high:")) m_nHighTime = ReadTime(token);
        else if (TakePrefix(token, "mode:")) m_bTrigger = token == "trigger";
        else recognised = false;
    }
    return recognised;
}

bool CSignalDiagram::SetWindowText(const char* text)
{
    bool recognised = ParseText(text);
    if (recognised) update();
    return recognised;
}

CSignalDiagram::Drawing CSignalDiagram::Layout(QSize client, const TextSize& measure) const
{
    const int W = client.width(), H = client.height();
    Drawing d;
    d.levelAxis = QLine(8, 4, 8, H - 6);
    d.timeAxis = QLine(4, H - 9, W - 6, H - 9);
    // Whole-pixel steps: a 160 x 110 client gives levelStep 20 and timeStep 10.
    const int levelStep = (H - 10) / 5, timeStep = (W - 10) / 15;
    AddTicks(d.ticks, QPoint(8, 4), QPoint(0, levelStep), 5, QLine(-1, 0, 2, 0));
    AddTicks(d.ticks, QPoint(4, H - 9), QPoint(timeStep, 0), 15, QLine(0, -1, 0, 2));
    // The upper level lies on the second level tick and the signal ends at the last time tick. For
    // 160 x 110, yUp is 44, yBase 101 and xEnd 144.
    const int yUp = 4 + 2 * levelStep, yBase = H - 9, xEnd = 4 + 14 * timeStep;

    QSize clk = measure("clk");
    d.clk = {"clk", QPoint(W - 4 - clk.width(), yBase - Half(clk.height()) - 2)};

    // Without any time the signal is a flat base line with no numbers, and the division below
    // never sees 0 / 0.
    if (m_nLowTime == 0 && m_nHighTime == 0) {
        d.signal = {{8, yBase}, {xEnd, yBase}};
        return d;
    }
    const int idle = m_bPositive ? yBase : yUp, active = m_bPositive ? yUp : yBase;
    // The idle share of a period; held within 0..1 so that odd times (a
    // negative one, a sum of 0) still draw.
    double f = static_cast<double>(m_nLowTime) / (static_cast<double>(m_nLowTime) + m_nHighTime);
    // Times of 5 and -5 divide by zero; the clamp alone would turn that infinity into 1, so it is
    // tested first and becomes 0.
    f = std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
    if (!m_bTrigger && m_nLowTime == 0) {
        d.signal = {{8, yUp}, {xEnd, yUp}};
        QSize high = measure(quillon::Format("%d", m_nHighTime));
        d.numbers.push_back({quillon::Format("%d", m_nHighTime),
                             QPoint(Half(xEnd) - Half(high.width()) + 8, active - high.height() - 4)});
        return d;
    }
    int s, h;
    // One pulse: s is where it ends and h where it begins, both counted from x = 8. With xEnd 144
    // and times 10 and 30, s is 115 and h is 28, so the pulse runs from 36 to 123 and idles to
    // 144.
    if (m_bTrigger) {
        s = static_cast<int>(xEnd * 0.8);
        h = static_cast<int>(s * f);
        // With no low time h is 0, and the idle piece would have no length.
        if (m_nLowTime != 0) d.signal = {{8, idle}, {h + 8, idle}};
        d.signal.insert(d.signal.end(), {{h + 8, active}, {s + 8, active}, {s + 8, idle}, {xEnd, idle}});
    } else {
        // Two equal periods of width s. With xEnd 144 and times 10 and 30, s is 68 and h is 17,
        // giving edges at 25, 76 and 93.
        s = Half(xEnd - 8);
        h = static_cast<int>(s * f);
        d.signal = {{8, idle},          {h + 8, idle},         {h + 8, active},         {s + 8, active},
                    {s + 8, idle},      {s + h + 8, idle},     {s + h + 8, active},     {xEnd, active}};
    }
    if (m_nLowTime != 0) {
        std::string text = quillon::Format("%d", m_nLowTime);
        QSize size = measure(text);
        // With h = 28 a text 14 wide fits (18 < 28) and starts at 11. With h = 17 it does not, and
        // starts at 29, four pixels right of the edge at 25.
        int x = size.width() + 4 < h ? Half(h - size.width() + 8) : h + 12;
        d.numbers.push_back({text, QPoint(x, idle - size.height() - 4)});
    }
    std::string text = quillon::Format("%d", m_nHighTime);
    QSize size = measure(text);
    // The comparison binds before the ||, so positive polarity takes the first position at any
    // width. Otherwise a number too wide for the pulse ends four pixels left of the rising or
    // falling edge at h + 8.
    int x = size.width() + 4 < s - h || m_bPositive ? Half(s - size.width() + 8) : h - size.width() + 4;
    d.numbers.push_back({text, QPoint(x, active - size.height() - 4)});
    return d;
}

void CSignalDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(client.topLeft(), client.topRight());
    painter.drawLine(client.topLeft(), client.bottomLeft());
    // Drawn after the white lines, so grey wins the two corners they share.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(client.bottomLeft(), client.bottomRight());
    painter.drawLine(client.topRight(), client.bottomRight());
    painter.fillRect(client.adjusted(1, 1, -1, -1), Qt::black);

    QFont font = parentWidget() ? parentWidget()->font() : this->font();
    painter.setFont(font);
    QFontMetrics metrics(font);
    Drawing d = Layout(client.size(), [&metrics](const std::string& text) {
        return metrics.size(Qt::TextSingleLine, QString::fromStdString(text));
    });

    painter.setPen(QPen(kAxisColour, 1));
    painter.drawLine(d.levelAxis);
    painter.drawLine(d.timeAxis);
    for (const QLine& tick : d.ticks) {
        // The end point is one past the tick's last pixel.
        QPoint last = tick.p2() - QPoint(tick.dx() > 0 ? 1 : 0, tick.dy() > 0 ? 1 : 0);
        painter.drawLine(tick.p1(), last);
    }

    // Opaque text blanks the axis behind a label; the signal is drawn later and stays on top.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::black);
    painter.setPen(kSignalColour);
    std::vector<Label> labels = d.numbers;
    labels.push_back(d.clk);
    for (const Label& label : labels) {
        QString text = QString::fromStdString(label.text);
        painter.drawText(QRect(label.topLeft, metrics.size(Qt::TextSingleLine, text)), Qt::TextSingleLine, text);
    }
    for (size_t i = 1; i < d.signal.size(); ++i) {
        // Two points with the same x form a level change, drawn dotted; the levels are solid.
        bool edge = d.signal[i - 1].x() == d.signal[i].x();
        painter.setPen(QPen(kSignalColour, 1, edge ? Qt::DotLine : Qt::SolidLine));
        painter.drawLine(d.signal[i - 1], d.signal[i]);
    }
}
