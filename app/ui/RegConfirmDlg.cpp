/*
 * Builds the question for one register: the constructor puts the register's name into a sentence
 * inside the group box and sets a row of four answer buttons below it, each tied to the id that
 * tells the caller which answer was given.
 */
#include "app/ui/RegConfirmDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/AnswerButton.h"
#include "platform/WindowIds.h"

CRegConfirmDlg::CRegConfirmDlg(const std::string& registerName, QWidget* parent) : quillon::Dialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("Please Confirm..."));
    auto* group = new QGroupBox(QStringLiteral("Overwrite changes to:"), this);
    auto* text = quillon::BindControl(
        new QLabel(QString::fromStdString(registerName) + QStringLiteral(" has been manually edited."), group),
        IDC_REGISTER_TEXT);
    // Keeps QLabel from guessing the format, so a name holding characters such as < is shown as
    // written.
    text->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(group))->addWidget(text);
    QHBoxLayout* buttons = AnswerButtonRow(*this,
                                           {{tr("&Yes"), IDYES},
                                            {tr("&No"), IDNO},
                                            {tr("Yes to &All"), IDC_YES_TO_ALL},
                                            {tr("No &to All"), IDC_NO_TO_ALL}},
                                           IDNO);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}
