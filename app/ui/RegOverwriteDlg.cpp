/*
 * Builds a fixed question with four answers, all of it in the constructor; the text doesn't depend
 * on which registers were edited. The answers differ by their ids alone, with IDC_CONFIRM_EACH
 * beside the three standard ones.
 */
#include "app/ui/RegOverwriteDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/AnswerButton.h"
#include "platform/WindowIds.h"

CRegOverwriteDlg::CRegOverwriteDlg(QWidget* parent) : quillon::Dialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("Korvane Quillon"));
    auto* text = new QLabel(QStringLiteral("Some registers have been edited directly.\n\n"
                                           "Select Yes to overwrite these registers.\n"
                                           "Select Confirm Each to have the system ask you before overwriting each "
                                           "one.\n"
                                           "Select No to have the system keep the directly edited registers'  "
                                           "current values."),
                            this);
    // As plain text the line breaks in the string are kept; rich text would fold them into spaces.
    text->setTextFormat(Qt::PlainText);
    QHBoxLayout* buttons = AnswerButtonRow(
        *this, {{tr("&Yes"), IDYES}, {tr("&No"), IDNO}, {tr("&Confirm Each"), IDC_CONFIRM_EACH}, {tr("Cancel"), IDCANCEL}},
        IDNO);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
}
