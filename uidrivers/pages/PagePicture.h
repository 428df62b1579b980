#pragma once
// The pictures of the board pages as controls: CPagePicture, a static
// picture, and CBitmapButton, a button that shows a picture in place of its
// caption. Both draw the board page pictures (core/BoardPagePictures.h);
// a picture nobody knows draws as an empty frame.

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <cstdint>
#include <string>

// The picture drawn at the size; null draws an empty frame.
struct BoardPagePicture;
QPixmap RenderBoardPagePicture(const BoardPagePicture* picture, QSize size);

class CPagePicture : public QLabel {
    Q_OBJECT

public:
    explicit CPagePicture(QWidget* parent = nullptr);

    // Shows the picture of the id (a new id only: the page sets it on
    // every paint).
    void SetPicture(uint32_t id);
    uint32_t GetPicture() const { return m_picture; }

    static QSize PictureSize() { return {120, 72}; }

private:
    uint32_t m_picture = 0;
};

class CBitmapButton : public QPushButton {
    Q_OBJECT

public:
    explicit CBitmapButton(const QString& caption, QWidget* parent = nullptr);

    // The picture named by the button's caption and "U".
    void LoadDefaultBitmap();
    void LoadBitmap(uint32_t id);
    // The id shown; 0 while the named picture is.
    uint32_t GetBitmap() const { return m_bitmap; }

    static QSize PictureSize() { return {72, 56}; }

private:
    void ShowPicture(const BoardPagePicture* picture);

    uint32_t m_bitmap = 0;
    std::string m_name;
};
