#pragma once
// What the DCF views ask of the frame they live in: the DCF child frame
// shows the document's DCF state in its lamps and takes the size of the
// editor view's sheet.

#include <QSize>
#include <cstdint>

class CView;

class IDcfStateFrame {
public:
    virtual void SetDCFState(int32_t state) = 0;
    // The frame takes the size that shows a view client area of that size.
    virtual void FitToView(const QSize& clientSize) = 0;

protected:
    ~IDcfStateFrame() = default;
};

// The view's frame gets its DCF document's state (nothing without either).
void UpdateFrameDCFState(CView& view);
