#pragma once
// CColorSample: a static control that shows one colour (0x00BBGGRR; the
// high byte is ignored) inside a 3-D frame: white top and left edges, grey
// bottom and right ones.

#include <QWidget>
#include <cstdint>

class CColorSample : public QWidget {
    Q_OBJECT

public:
    explicit CColorSample(QWidget* parent = nullptr);

    uint32_t GetColor() const { return m_color; }
    // Repaints.
    void SetColor(uint32_t color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t m_color = 0;
};
