/*
 * Fills a toolbar from a resource's list of command ids, using the actions of CCommandActions and
 * icons looked up in a fixed table. A caller can put a widget of its own in place of a button, and
 * is told when the mouse leaves the bar. Pictures without a suitable standard icon are drawn as
 * short labels.
 */
#include "app/ui/QuillonToolBar.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "app/ui/CommandActions.h"
#include "app/ui/MenuResources.h"
#include "platform/qt/ControlId.h"

namespace {

// A button's picture: a standard one of the style, or a short label.
struct ButtonPicture {
    uint32_t id;
    QStyle::StandardPixmap standard;
    // When this is set, the standard picture of the entry is not used.
    const char* label;  // null: the standard picture
};

constexpr ButtonPicture kPictures[] = {
    {57600, QStyle::SP_FileIcon, nullptr},
    {32796, QStyle::SP_FileIcon, "D"},
    {32797, QStyle::SP_FileIcon, "I"},
    {57601, QStyle::SP_DialogOpenButton, nullptr},
    {57603, QStyle::SP_DialogSaveButton, nullptr},
    {32782, QStyle::SP_MediaPlay, nullptr},
    {32783, QStyle::SP_MediaSeekForward, nullptr},
    {32817, QStyle::SP_MediaStop, nullptr},
    {32787, QStyle::SP_FileDialogDetailedView, nullptr},
    {32786, QStyle::SP_ComputerIcon, nullptr},
    {57607, QStyle::SP_FileIcon, "P"},
    {57667, QStyle::SP_DialogHelpButton, nullptr},
    {57669, QStyle::SP_TitleBarContextHelpButton, nullptr},
    {32776, QStyle::SP_FileIcon, ">"},
    {32777, QStyle::SP_FileIcon, "0"},
    {32778, QStyle::SP_FileIcon, "1"},
    {32779, QStyle::SP_FileIcon, "2"},
};

QPixmap LabelPicture(const char* label, QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0xE8, 0xE8, 0xF4));
    // The half-pixel inset centres the one-pixel outline on pixels, so it stays sharp and inside
    // the picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    // The letter is 4 pixels lower than the picture but at least 8: a height of 15 gives 11, a
    // height of 10 gives 8.
    font.setPixelSize(std::max(8, size.height() - 4));
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromLatin1(label));
    return picture;
}

}  // namespace

QIcon CommandIcon(uint32_t id, QSize size)
{
    for (const ButtonPicture& picture : kPictures) {
        if (picture.id != id) continue;
        if (picture.label) return QIcon(LabelPicture(picture.label, size));
        return QApplication::style()->standardIcon(picture.standard);
    }
    // An id missing from the table still gets a visible button, marked with a question mark.
    return QIcon(LabelPicture("?", size));
}

CQuillonToolBar::CQuillonToolBar(const QString& title, QWidget* parent, std::function<void()> onLeave)
    : QToolBar(title, parent), m_onLeave(std::move(onLeave))
{
    quillon::SetControlId(this, IDC_TOOLBAR);
    // QMainWindow identifies toolbars by object name when it saves and restores its state.
    setObjectName(title);
}

bool CQuillonToolBar::LoadToolBar(uint32_t resourceId, CCommandActions& actions,
                                  const std::function<QWidget*(uint32_t id)>& replace)
{
    const ToolbarResource& resource = GetToolbarResource(resourceId);
    // A resource without buttons leaves the bar unchanged and returns false.
    if (resource.buttons.empty()) return false;
    const QSize size(resource.buttonWidth, resource.buttonHeight);
    setIconSize(size);
    for (uint32_t id : resource.buttons) {
        if (id == 0) {
            addSeparator();
        } else if (QWidget* widget = replace ? replace(id) : nullptr) {
            addWidget(widget);
        } else {
            QAction* action = actions.Action(id);
            action->setIcon(CommandIcon(id, size));
            // The icon is set on the action itself, so any menu showing the same action would
            // display it too without this.
            action->setIconVisibleInMenu(false);
            addAction(action);
        }
    }
    return true;
}

void CQuillonToolBar::leaveEvent(QEvent* event)
{
    QToolBar::leaveEvent(event);
    // The callback is optional and runs after the base class has handled the event.
    if (m_onLeave) m_onLeave();
}
