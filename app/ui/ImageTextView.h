#pragma once
// CImageTextView ("As Pixels"): the image's pixels as hexadecimal text, one
// cell a pixel in the fixed-pitch font. Only the visible cells are read, in
// one rectangle, at each paint; thumb tracking keeps the text on cell
// boundaries.

#include "app/ui/ImageView.h"

class CImageTextView : public CImageView {
    Q_OBJECT

public:
    explicit CImageTextView(QWidget* parent);

    const char* GetViewKind() const override { return "CImageTextView"; }
    void OnInitialUpdate() override;
    bool IsPixelTextView() const override { return true; }

    void ClientToImage(QPoint& point) const override;
    void ImageToLogical(QPoint& point) const override;
    QSize GetCellSize() const { return {m_cellWidth, m_cellHeight}; }

protected:
    void OnDraw(QPainter& painter) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void AlignToCell(QScrollBar* bar, int cell, int position);

    int m_cellWidth = 1;
    int m_cellHeight = 1;
};
