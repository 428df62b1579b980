#pragma once
// CDibCtrl: a static control that shows a BMP file (a device-independent
// bitmap), stretched to the whole control. The control keeps the file's
// information header, colour table and pixels in one block, and builds a
// palette from the colour table.
//
// Pictures with 1, 4, 8, 16 (5-5-5), 24 or 32 bits per pixel, uncompressed,
// bottom-up or top-down, load; anything else is refused.

#include <QImage>
#include <QRgb>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class CDibCtrl : public QWidget {
    Q_OBJECT

public:
    // The BMP information header as read from the file (colours used set to
    // the colour count when the file gives 0).
    struct InfoHeader {
        uint32_t size = 0;
        int32_t width = 0;
        int32_t height = 0;  // negative: rows top-down
        uint16_t planes = 0;
        uint16_t bitCount = 0;
        uint32_t compression = 0;
        uint32_t sizeImage = 0;
        int32_t xPelsPerMeter = 0;
        int32_t yPelsPerMeter = 0;
        uint32_t clrUsed = 0;
        uint32_t clrImportant = 0;
    };
    static constexpr size_t kInfoHeaderSize = 40;

    explicit CDibCtrl(QWidget* parent = nullptr);
    ~CDibCtrl() override;

    // Loads the picture; a name without a folder is looked for in the
    // program's folder, then in the current folder. A failed load leaves no
    // picture shown.
    bool LoadFile(const std::string& fileName);

    bool IsLoaded() const { return m_bLoaded; }
    // Cleared by a caller that hides the picture.
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    // Kept for callers that ask for a background palette; colours are
    // exact on every display here, so it changes nothing drawn.
    void SetForegroundPalette(bool foreground) { m_bForeground = foreground; }
    bool IsForegroundPalette() const { return m_bForeground; }

    const InfoHeader& GetInfoHeader() const { return m_header; }
    uint32_t GetColorCount() const { return m_nColors; }
    // Empty when the picture has no colour table.
    const std::vector<QRgb>& GetPalette() const { return m_palette; }
    // The pixels' offset in the block: header size plus the colour table.
    uint16_t GetPixelOffset() const { return m_nPixelOffset; }
    const std::vector<uint8_t>& GetBlock() const { return m_block; }
    // The picture as it is drawn (before stretching).
    const QImage& GetImage() const { return m_image; }
    QSize GetPictureSize() const { return m_image.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<uint8_t> m_block;
    uint16_t m_nPixelOffset = 0;
    std::vector<QRgb> m_palette;
    bool m_bForeground = true;
    bool m_bLoaded = false;
    InfoHeader m_header;
    uint32_t m_nColors = 0;
    QImage m_image;
};
