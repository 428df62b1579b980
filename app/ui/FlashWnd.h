#pragma once
// CFlashWnd: the status bar's flashing error text. Shown over the status
// bar's second pane, it alternates between the message's colour and the
// alternate colour every "Error Flash Time" ms and hides itself after
// "Error Flash Count" periods; a new message starts the count again, an
// empty one hides it at once.

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class CFlashWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr int32_t IDC_FLASH = 2004;

    // periodMs: the flash period (at least 10 ms); flashCount: asked at
    // each period, how many periods a message lasts.
    CFlashWnd(QWidget* parent, const QFont& barFont, int periodMs, std::function<int32_t()> flashCount);

    // Shows the text in the colour (0x00BBGGRR), without taking the focus;
    // an empty text hides the window.
    void Show(const QString& text, uint32_t colour);

    const QString& GetText() const { return m_text; }
    QColor GetMessageColour() const { return m_messageColour; }
    QColor GetAlternateColour() const { return m_alternateColour; }
    // -1 while hidden, else the periods shown so far.
    int GetCounter() const { return m_counter; }
    // The colour the window is filled with now.
    QColor CurrentFill() const { return m_counter % 2 == 0 ? m_messageColour : m_alternateColour; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QFont m_boldFont;
    QString m_text;
    QColor m_alternateColour;
    QColor m_messageColour;
    int m_counter = -1;
    QBasicTimer m_timer;
    std::function<int32_t()> m_flashCount;
};
