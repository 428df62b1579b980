// The Preferences sheet as the application runs it: the option word and the
// large-toolbar flag come back to the application only on OK.
#include "ShellTestSupport.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>

#include "app/core/PreferenceValues.h"
#include "app/ui/PrefSheet.h"
#include "engine/EngineConstants.h"
#include "platform/qt/ControlId.h"
#include "tests/platform/qt/QtTestSupport.h"

using quillon::test::ModalAnswerer;

namespace {

constexpr int32_t IDC_LARGE_TOOLBAR = 2024;
constexpr int32_t IDC_AUTO_CORRECTION = 2010;

// Answers the sheet: large toolbar off, auto-correction on, then the button.
std::unique_ptr<ModalAnswerer> AnswerSheet(int32_t button)
{
    return std::make_unique<ModalAnswerer>([button](QWidget* sheet) {
        auto* tabs = sheet->findChild<QTabWidget*>();
        QVERIFY(tabs);
        for (int i = tabs->count() - 1; i >= 0; --i) tabs->setCurrentIndex(i);  // every page shown once
        quillon::SetCheck(quillon::GetDlgItem(sheet, IDC_LARGE_TOOLBAR), quillon::BST_UNCHECKED);
        quillon::SetCheck(quillon::GetDlgItem(sheet, IDC_AUTO_CORRECTION), quillon::BST_CHECKED);
        static_cast<QAbstractButton*>(quillon::GetDlgItem(sheet, button))->click();
    });
}

}  // namespace

class PrefAppTest : public QObject {
    Q_OBJECT

private slots:
    void okHandsTheChoicesBackAndCancelKeepsThem()
    {
        shelltest::GuiAppRun run;
        QVERIFY(run.Start());
        QVERIFY(run.app->IsLargeToolbar());
        int32_t word = DEFAULT_DCF_OPTIONS;
        auto answer = AnswerSheet(IDCANCEL);
        QVERIFY(!RunPreferencesSheet(&run.Frame(), *run.app, PREF_PAGE_DCF_EDITOR | PREF_PAGE_SYSTEM, word));
        QVERIFY(answer->Answered());
        QCOMPARE(word, DEFAULT_DCF_OPTIONS);
        QVERIFY(run.app->IsLargeToolbar());

        answer = AnswerSheet(IDOK);
        QVERIFY(RunPreferencesSheet(&run.Frame(), *run.app, PREF_PAGE_DCF_EDITOR | PREF_PAGE_SYSTEM, word));
        QCOMPARE(word, DEFAULT_DCF_OPTIONS | static_cast<int32_t>(DCF_OPT_AUTO_CORRECT));
        QVERIFY(!run.app->IsLargeToolbar());
    }
};

QTEST_MAIN(PrefAppTest)
#include "PrefAppTest.moc"
