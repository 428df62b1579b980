// CSignalDiagram: its text, its geometry as data, and what it paints.

#include <QImage>
#include <QTest>

#include <climits>
#include <string>
#include <vector>

#include "dcfedit/controls/SignalDiagram.h"
#include "platform/qt/PumpedWait.h"

// Checks the diagram in three stages: the text it parses, the geometry it lays out from the parsed
// times, and the pixels it paints. Layout takes a size and a text-measuring function and returns
// points, lines and numbers as data, so the geometry is compared exactly without a window or a
// font. The table slots ending in _data fill rows, and Qt Test runs the slot of the same name once
// for a row. Only the last two tests draw: one counts paint events on a shown widget, the other
// samples a grabbed image.
Q_DECLARE_METATYPE(std::vector<QPoint>)

namespace {

using Points = std::vector<QPoint>;

// Every text 6 pixels a character wide and 10 high.
QSize FixedSize(const std::string& text)
{
    // "10" measures 12 x 10 and "clk" 18 x 10 here, which keeps the expected positions independent
    // of the fonts installed.
    return QSize(6 * static_cast<int>(text.size()), 10);
}

// A number with its expected place. It has no equality operator, so the layout test compares the
// two fields separately.
struct Number {
    std::string text;
    QPoint topLeft;
};
using Numbers = std::vector<Number>;

// Counts paint events and still lets the base class draw, so a test can tell whether a call caused
// a repaint.
class PaintCountingDiagram : public CSignalDiagram {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CSignalDiagram::paintEvent(event);
    }
};

}  // namespace

// The macro specialises a template of Qt at global scope, so it stands outside the unnamed
// namespace and after the alias. Without it the type could not be a column of a test table.
Q_DECLARE_METATYPE(Numbers)

class SignalDiagramTest : public QObject {
    Q_OBJECT

private slots:
    void parseText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<bool>("trigger");
        // The low time comes before the high time in the columns, although some row texts name the
        // high time first.
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("the page's text") << "mode:trigger;pol:neg;high:10;low:0" << true << false << true << 0 << 10;
        QTest::newRow("empty tokens skipped") << ";;low: -12;;high:+7;" << true << true << false << -12 << 7;
        // The value must be exactly "pos" to read as positive: "positive" gives negative polarity,
        // yet the text still counts as recognised.
        QTest::newRow("only pos is positive") << "pol:positive;mode:periodic" << true << false << false << 0 << 0;
        QTest::newRow("no digits read as 0") << "low:abc;high:5x" << true << true << false << 0 << 5;
        QTest::newRow("too large held to int") << "high:99999999999;low:-99999999999" << true << true << false
                                               << INT_MIN << INT_MAX;
        // The result is false because of width:4, but the trigger mode named before it is kept.
        QTest::newRow("unknown token: the rest still counts") << "mode:trigger;width:4" << false << true << true << 0 << 0;
        QTest::newRow("prefixes are case-sensitive") << "Mode:trigger" << false << true << false << 0 << 0;
    }

    void parseText()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(bool, positive);
        QFETCH(bool, trigger);
        QFETCH(int, low);
        QFETCH(int, high);
        // A new diagram for every row, so a column its text does not name shows the initial value:
        // positive, periodic, both times 0.
        CSignalDiagram diagram;
        QCOMPARE(diagram.ParseText(text.toStdString().c_str()), result);
        QCOMPARE(diagram.IsPositivePolarity(), positive);
        QCOMPARE(diagram.IsTriggerMode(), trigger);
        QCOMPARE(diagram.GetLowTime(), low);
        QCOMPARE(diagram.GetHighTime(), high);
    }

    // Fields no token names keep their values; a null text changes nothing.
    void fieldsKeepTheirValues()
    {
        CSignalDiagram diagram;
        QVERIFY(diagram.ParseText("mode:trigger;low:5;high:6"));
        // Names the low time only: it goes from 5 to 9 while trigger mode and the high time of 6
        // stay.
        QVERIFY(diagram.ParseText("low:9"));
        QVERIFY(!diagram.ParseText(nullptr));
        QVERIFY(diagram.IsTriggerMode());
        QCOMPARE(diagram.GetLowTime(), 9);
        QCOMPARE(diagram.GetHighTime(), 6);
    }

    // A client area of 160 x 60: level step 10 (upper level 24), time step
    // 10 (base level 51, right end 144).
    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Points>("signal");
        QTest::addColumn<Numbers>("numbers");
        QTest::newRow("no times: a flat line, no numbers")
            << "mode:periodic;pol:pos;high:0;low:0" << Points{{8, 51}, {144, 51}} << Numbers{};
        // In trigger mode the two times share 115 pixels. With a low time of 0 the high time takes
        // them all, so the edge is at 8 + 115 = 123, and the line then stays at the other level up
        // to 144.
        QTest::newRow("trigger, negative, low 0: rises at m + 8")
            << "mode:trigger;pol:neg;high:10;low:0" << Points{{8, 51}, {123, 51}, {123, 24}, {144, 24}}
            << Numbers{{"10", {55, 37}}};
        // The low time gets 115 * 1 / 101 = 1 pixel, so the signal rises at 9 and falls at 8 + 115
        // = 123. The "1" does not fit in that pixel and starts 4 pixels right of the edge, at 13.
        QTest::newRow("trigger, short low time: its number right of the edge")
            << "mode:trigger;pol:pos;high:100;low:1"
            << Points{{8, 51}, {9, 51}, {9, 24}, {123, 24}, {123, 51}, {144, 51}}
            << Numbers{{"1", {13, 37}}, {"100", {52, 10}}};
        // Two periods share the 136 pixels from 8 to 144, 68 for one. The low time takes 68 * 30 /
        // 40 = 51 of them, which puts the edges at 59, 76 and 127.
        QTest::newRow("periodic, positive")
            << "mode:periodic;pol:pos;high:10;low:30"
            << Points{{8, 51}, {59, 51}, {59, 24}, {76, 24}, {76, 51}, {127, 51}, {127, 24}, {144, 24}}
            << Numbers{{"30", {23, 37}}, {"10", {32, 10}}};
        // Negative polarity swaps the levels, so the low time is drawn at 24. It takes 68 * 60 /
        // 64 = 63 pixels, the fraction dropped, and ends at 71. The "4" is 6 wide and ends 4
        // pixels before that edge: 71 - 4 - 6 = 61.
        QTest::newRow("periodic, negative, short high time: its number left of the edge")
            << "mode:periodic;pol:neg;high:4;low:60"
            << Points{{8, 24}, {71, 24}, {71, 51}, {76, 51}, {76, 24}, {139, 24}, {139, 51}, {144, 51}}
            << Numbers{{"60", {29, 10}}, {"4", {61, 37}}};
        // There is no edge to place the number by, so it is centred in the client width: 80 - 12 /
        // 2 = 74.
        QTest::newRow("periodic, low 0: upper level, centred number")
            << "mode:periodic;pol:neg;high:25;low:0" << Points{{8, 24}, {144, 24}} << Numbers{{"25", {74, 37}}};
    }

    void layout()
    {
        QFETCH(QString, text);
        QFETCH(Points, signal);
        QFETCH(Numbers, numbers);
        CSignalDiagram diagram;
        QVERIFY(diagram.ParseText(text.toStdString().c_str()));
        CSignalDiagram::Drawing d = diagram.Layout(QSize(160, 60), FixedSize);
        QCOMPARE(d.signal, signal);
        // The counts must agree before the loop indexes both lists; a failed QCOMPARE leaves the
        // slot.
        QCOMPARE(d.numbers.size(), numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            QCOMPARE(d.numbers[i].text, numbers[i].text);
            QCOMPARE(d.numbers[i].topLeft, numbers[i].topLeft);
        }
    }

    void axesTicksAndClk()
    {
        CSignalDiagram diagram;
        CSignalDiagram::Drawing d = diagram.Layout(QSize(160, 60), FixedSize);
        QCOMPARE(d.levelAxis, QLine(8, 4, 8, 54));
        QCOMPARE(d.timeAxis, QLine(4, 51, 154, 51));
        // Four level ticks come first, at y 14 to 44, then fourteen time ticks at x 14 to 144,
        // both 10 apart. The indices below depend on that order.
        QCOMPARE(d.ticks.size(), size_t(4 + 14));
        QCOMPARE(d.ticks.front(), QLine(7, 14, 10, 14));
        QCOMPARE(d.ticks[3], QLine(7, 44, 10, 44));
        QCOMPARE(d.ticks[4], QLine(14, 50, 14, 53));
        QCOMPARE(d.ticks.back(), QLine(144, 50, 144, 53));
        QCOMPARE(d.clk.text, std::string("clk"));
        QCOMPARE(d.clk.topLeft, QPoint(138, 44));
    }

    // Times that make no period (a negative one, a sum of 0) still draw
    // within the time axis.
    void oddTimesStayOnTheAxis()
    {
        // The first sum is 0, the second text has a negative low time, and the third sum exceeds
        // the range of int.
        for (const char* text : {"mode:periodic;low:5;high:-5", "mode:trigger;low:-3;high:1", "low:2147483647;high:1"}) {
            CSignalDiagram diagram;
            diagram.ParseText(text);
            for (const QPoint& p : diagram.Layout(QSize(160, 60), FixedSize).signal) {
                QVERIFY2(p.x() >= 8 && p.x() <= 144, text);
            }
        }
    }

    // Only a recognised text repaints.
    void settingTheTextRepaintsWhenRecognised()
    {
        PaintCountingDiagram diagram;
        diagram.resize(160, 60);
        diagram.show();
        QVERIFY(QTest::qWaitForWindowExposed(&diagram));
        // Paints still pending from showing the window are handled first; otherwise they would be
        // counted against the calls below.
        quillon::PumpPaintEvents();
        int before = diagram.paints;
        QVERIFY(!diagram.SetWindowText("bogus"));
        quillon::PumpPaintEvents();
        QCOMPARE(diagram.paints, before);
        QVERIFY(diagram.SetWindowText("low:3"));
        quillon::PumpPaintEvents();
        // Exactly one more paint, so setting the text must not cause a second one.
        QCOMPARE(diagram.paints, before + 1);
    }

    // The frame, the black field, the axes and the red signal.
    void paintsTheDiagram()
    {
        CSignalDiagram diagram;
        diagram.resize(160, 60);
        diagram.SetWindowText("mode:periodic;pol:pos;high:10;low:30");
        // grab() renders the widget into a pixmap, so it need not be shown.
        QImage image = diagram.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(159, 59), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(150, 30), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(8, 30), QColor(128, 128, 0));
        // The base level lies on the time axis, so red here means the signal is painted over the
        // axis.
        QCOMPARE(image.pixelColor(30, 51), QColor(255, 0, 0));
        // x 100 is in the second low time, 76 to 127, where nothing is drawn at the upper level; x
        // 66 below is in the first high time, 59 to 76.
        QCOMPARE(image.pixelColor(100, 24), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(66, 24), QColor(255, 0, 0));
    }
};

QTEST_MAIN(SignalDiagramTest)
#include "SignalDiagramTest.moc"
