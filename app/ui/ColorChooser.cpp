/*
 * Runs Qt's colour dialog with the caller's own custom colours, converting between colour values
 * and QColor on the way in and out.
 */
#include "app/ui/ColorChooser.h"

#include <QColorDialog>
#include <QDialogButtonBox>

#include "platform/qt/Colors.h"

std::optional<uint32_t> ChooseColor(QWidget* owner, uint32_t initial, CustomColors& customColors,
                                    std::function<void()> onHelp)
{
    // Qt keeps one table of custom colours for all its dialogs; each caller
    // has its own, swapped in for the dialog's run.
    for (int i = 0; i < static_cast<int>(customColors.size()); ++i)
        QColorDialog::setCustomColor(i, quillon::ToQColor(customColors[static_cast<size_t>(i)]));
    QColorDialog dialog(quillon::ToQColor(initial), owner);
    // The platform's native dialog would have no Qt button box in which to find a place for Help.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        buttons->addButton(QDialogButtonBox::Help);
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [onHelp] {
            if (onHelp) onHelp();
        });
    }
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Copied back before the result is looked at, so custom colours changed in the dialog are kept
    // even when it is cancelled.
    for (int i = 0; i < static_cast<int>(customColors.size()); ++i)
        customColors[static_cast<size_t>(i)] = quillon::ToColorRef(QColorDialog::customColor(i));
    if (!ok) return std::nullopt;
    return quillon::ToColorRef(dialog.currentColor());
}
