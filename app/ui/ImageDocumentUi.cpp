/*
 * Runs the dialog and the menu that image documents ask for, and converts between bitmap blocks
 * and Qt pictures. A menu choice goes to the command sender if one was given, otherwise straight
 * to the document. Blocks become pictures in DibToImage, which puts a file header in front and
 * leaves the decoding to Qt's BMP reader. In the other direction GetClipboardDib writes the header
 * and the rows itself.
 */
#include "app/ui/ImageDocumentUi.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <cstring>

#include "app/ui/ChildAreaDlg.h"

namespace {

constexpr uint32_t kFileSave = 57603;
constexpr uint32_t kFileSaveAs = 57604;
constexpr uint32_t kFileClose = 57602;
// The four fields that DibToImage appends ahead of the block: 2 + 4 + 4 + 4 bytes.
constexpr size_t kBitmapFileHeaderSize = 14;

// The first submenu of menu 2002, "&Image".
struct MenuItem {
    const char* text;
    uint32_t id;  // 0: a separator
};
// A tab separates the label from its shortcut; TrackContextMenu splits them.
constexpr MenuItem kImageMenu[] = {
    {"Child &Area...", ID_IMAGE_CHILD_AREA}, {"&Import...\tCtrl+I", ID_IMAGE_IMPORT}, {"&Reload", ID_IMAGE_RELOAD},
    {nullptr, 0},                            {"&Preferences...", ID_IMAGE_PREFERENCES}, {nullptr, 0},
    {"&Save\tCtrl+S", kFileSave},            {"Save &As...", kFileSaveAs},            {nullptr, 0},
    {"&Close\tCtrl+F4", kFileClose},
};

template <typename T>
void Append(std::vector<uint8_t>& block, T value)
{
    // Bytes go out in the machine's own order, which agrees with the BMP format on little-endian
    // machines only.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    block.insert(block.end(), bytes, bytes + sizeof value);
}

}  // namespace

CImageDocumentUi::CImageDocumentUi(QWidget* dialogParent, CommandSender sendCommand)
    : m_parent(dialogParent), m_sendCommand(std::move(sendCommand))
{
}

bool CImageDocumentUi::RunChildAreaDialog(CImageDoc& document, int32_t& x, int32_t& y, int32_t& width, int32_t& height)
{
    // The dialog works with edges and the caller with sizes: x 10 and width 100 give a right edge
    // of 110, one past the last column.
    CChildAreaDlg dialog(document, {x, y, x + width, y + height}, m_parent);
    // On cancel the caller's four values stay as they were.
    if (dialog.DoModal() != IDOK) return false;
    const ImageRect area = dialog.GetArea();
    x = area.left;
    y = area.top;
    width = area.Width();
    height = area.Height();
    return true;
}

void CImageDocumentUi::TrackContextMenu(CImageDoc& document, int x, int y)
{
    QMenu menu(m_parent);
    for (const MenuItem& item : kImageMenu) {
        if (!item.text) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString(item.text).section('\t', 0, 0));
        // An entry without a tab has an empty second section, which makes an empty key sequence
        // and so no shortcut.
        action->setShortcut(QKeySequence(QString(item.text).section('\t', 1)));
        CCmdUI state(item.id);
        // The document decides on each opening whether the item is enabled, as the menu is built
        // anew every time.
        state.DoUpdate(document);
        action->setEnabled(state.IsEnabled());
        action->setData(item.id);
    }
    QAction* chosen = menu.exec(QPoint(x, y));
    // Null when the menu was dismissed without a choice.
    if (!chosen) return;
    const uint32_t id = chosen->data().toUInt();
    if (m_sendCommand)
        m_sendCommand(document, id);
    else
        document.ExecuteCommand(id);
}

bool CImageDocumentUi::ClipboardHasDib()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

bool CImageDocumentUi::GetClipboardDib(std::vector<uint8_t>& dib)
{
    // Converting a null picture gives a null picture, so the one test below also covers a
    // clipboard that holds none.
    const QImage picture = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
    if (picture.isNull()) return false;
    // A bottom-up 24-bit bitmap: blue, green, red; rows padded to 4 bytes.
    const int32_t width = picture.width();
    const int32_t height = picture.height();
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes, and 18 / 4 * 4 gives 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    QDIBHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<uint32_t>(stride * height);
    dib.assign(reinterpret_cast<const uint8_t*>(&header), reinterpret_cast<const uint8_t*>(&header) + sizeof header);
    // A positive height in the header means the last row is stored first.
    for (int32_t row = height - 1; row >= 0; --row) {
        const uchar* line = picture.constScanLine(row);
        // Qt's rows hold red, green, blue, so each pixel is written back to front.
        for (int32_t x = 0; x < width; ++x) dib.insert(dib.end(), {line[3 * x + 2], line[3 * x + 1], line[3 * x]});
        // Pads the row with zeros up to the stride, one byte for a width of 5.
        dib.resize(dib.size() + stride - static_cast<size_t>(width) * 3, 0);
    }
    return true;
}

QImage DibToImage(const std::vector<uint8_t>& dib)
{
    // The block behind a bitmap file's header reads as a BMP file.
    QDIBHEADER header{};
    if (dib.size() < sizeof header) return {};
    std::memcpy(&header, dib.data(), sizeof header);
    // Pixels start behind the two headers and, at 8 bits, a full table of 256 colours. With a
    // biSize of 40 that is 14 + 40 + 1024 = 1078 bytes, or 54 at 24 bits.
    const uint32_t pixelOffset =
        static_cast<uint32_t>(kBitmapFileHeaderSize + header.biSize + (header.biBitCount == 8 ? 256 * 4 : 0));
    std::vector<uint8_t> file;
    Append<uint16_t>(file, 0x4D42);  // "BM"
    Append<uint32_t>(file, static_cast<uint32_t>(kBitmapFileHeaderSize + dib.size()));
    Append<uint32_t>(file, 0);
    Append<uint32_t>(file, pixelOffset);
    file.insert(file.end(), dib.begin(), dib.end());
    return QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
}

bool CImageDocumentUi::SetClipboardDib(const std::vector<uint8_t>& dib)
{
    const QImage picture = DibToImage(dib);
    // A block that does not decode leaves the clipboard's contents alone.
    if (picture.isNull()) return false;
    QApplication::clipboard()->setImage(picture);
    return true;
}
