#include "platform/qt/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/LogSink.h"
#include "platform/Product.h"
#include "platform/qt/GuiBridge.h"
#include "platform/qt/Help.h"

namespace quillon {
namespace {

struct ButtonKind {
    int32_t answer;
    QMessageBox::StandardButton button;
};

constexpr ButtonKind kButtonKinds[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

std::vector<int32_t> AnswersOf(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::OkCancel: return {IDOK, IDCANCEL};
    case BoxButtons::AbortRetryIgnore: return {IDABORT, IDRETRY, IDIGNORE};
    case BoxButtons::YesNoCancel: return {IDYES, IDNO, IDCANCEL};
    case BoxButtons::YesNo: return {IDYES, IDNO};
    case BoxButtons::RetryCancel: return {IDRETRY, IDCANCEL};
    case BoxButtons::Ok: break;
    }
    return {IDOK};
}

QMessageBox::StandardButton StandardButtonOf(int32_t answer)
{
    for (const ButtonKind& kind : kButtonKinds) {
        if (kind.answer == answer) return kind.button;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon IconOf(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A box whose F1 opens the help topic of its prompt. The key is taken as it
// reaches the box (a button ignores F1 and passes it up), so it works
// whether or not the window manager has activated the box yet.
class HelpMessageBox : public QMessageBox {
public:
    HelpMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent, uint32_t helpId)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent), m_helpId(helpId)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_helpId == 0 || !event->matches(QKeySequence::HelpContents)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        OpenProgramHelp(HID_BASE_PROMPT + m_helpId);
    }

private:
    uint32_t m_helpId;
};

void ReportWithoutWindow(std::string_view text, std::string_view caption)
{
    std::string line = std::string(caption.empty() ? std::string_view(kProductName) : caption) + ": " + std::string(text);
    if (line.back() != '\n') line += '\n';
    std::fputs(line.c_str(), stderr);
    if (GetLogSwitches().log) WriteLogText(kLogTargetFile, line);
}

int32_t ShowBox(std::string_view text, std::string_view caption, const std::vector<int32_t>& answers, BoxIcon icon,
                int32_t defaultAnswer, uint32_t helpId)
{
    std::string_view title = caption.empty() ? std::string_view(kProductName) : caption;
    QPointer<QWidget> owner = QApplication::activeWindow();
    HelpMessageBox box(IconOf(icon), QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), owner, helpId);
    for (int32_t answer : answers) box.addButton(StandardButtonOf(answer));
    box.setDefaultButton(StandardButtonOf(defaultAnswer));
    box.exec();
    // The window that was active gets the keyboard back (not every window
    // system does this itself); a cancellable wait would else see the
    // program lose the focus to its own box.
    if (owner && owner->isVisible()) owner->activateWindow();
    QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
    for (const ButtonKind& kind : kButtonKinds) {
        if (kind.button == chosen) return kind.answer;
    }
    return defaultAnswer;
}

}  // namespace

int32_t MessageBox(std::string_view text, std::string_view caption, BoxButtons buttons, BoxIcon icon,
                   int32_t defaultButton, uint32_t helpId)
{
    std::vector<int32_t> answers = AnswersOf(buttons);
    int32_t defaultAnswer = answers.front();
    for (int32_t answer : answers) {
        if (answer == defaultButton) defaultAnswer = answer;
    }
    if (IsBatchMode()) {
        ReportWithoutWindow(text, caption);
        return defaultAnswer;
    }
    int32_t result = defaultAnswer;
    // A box the GUI thread can no longer show (the program is ending) still
    // leaves its text behind.
    if (!RunOnGuiThread([&] { result = ShowBox(text, caption, answers, icon, defaultAnswer, helpId); }))
        ReportWithoutWindow(text, caption);
    return result;
}

}  // namespace quillon
