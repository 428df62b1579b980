#pragma once
// The windows of the image documents: the Image Child Area dialog, the
// "&Image" context menu and the clipboard's bitmaps (a device-independent
// bitmap block is handed to the clipboard as a picture and taken back from
// whatever picture the clipboard holds, as 24-bit rows).

#include "platform/qt/QorHeader.h"

#include <cstdint>
#include <functional>

#include "app/core/ImageDoc.h"

class QImage;
class QWidget;

// A device-independent bitmap block as a picture; null when it does not read.
QImage DibToImage(const std::vector<uint8_t>& dib);

class CImageDocumentUi : public IImageDocumentUi {
public:
    // sendCommand routes a menu command as the main window does; without it
    // the document takes it.
    using CommandSender = std::function<void(CImageDoc& document, uint32_t id)>;
    explicit CImageDocumentUi(QWidget* dialogParent = nullptr, CommandSender sendCommand = {});

    bool RunChildAreaDialog(CImageDoc& document, int32_t& x, int32_t& y, int32_t& width, int32_t& height) override;
    void TrackContextMenu(CImageDoc& document, int x, int y) override;
    bool ClipboardHasDib() override;
    bool GetClipboardDib(std::vector<uint8_t>& dib) override;
    bool SetClipboardDib(const std::vector<uint8_t>& dib) override;

private:
    QWidget* m_parent;
    CommandSender m_sendCommand;
};
