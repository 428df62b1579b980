// Property sheets and their pages: the page hooks, OK/Cancel/Apply, page
// ownership, controls by id, and the context-menu and help forwarding of
// CKorvanePropertySheet.

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/KorvanePropertySheet.h"
#include "platform/qt/GuiBridge.h"
#include "platform/qt/PropertyPage.h"
#include "tests/platform/qt/QtTestSupport.h"

using quillon::LParam;
using quillon::LResult;
using quillon::WParam;

namespace {

using Log = std::vector<std::string>;

// A page that writes each hook into a shared log, with a check box bound by
// data exchange and a button reporting by id.
class RecordingPage : public quillon::PropertyPage {
public:
    RecordingPage(const std::string& name, int32_t templateId, Log& log)
        : quillon::PropertyPage(templateId, QString::fromStdString(name)), m_name(name), m_log(log)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(quillon::BindControl(new QCheckBox("&Continuous Validation", this), 2008));
        layout->addWidget(quillon::BindControl(new QPushButton("Default", this), 2009));
    }

    bool allowLeave = true;
    bool allowApply = true;
    int32_t checked = 1;

    bool OnSetActive() override { return Note("SetActive", true); }
    bool OnKillActive() override { return Note("KillActive", quillon::PropertyPage::OnKillActive() && allowLeave); }
    bool OnApply() override { return Note("Apply", allowApply); }
    void OnReset() override { Note("Reset", true); }
    bool OnCommand(int32_t id, uint32_t code, QWidget*) override
    {
        return Note("Command " + std::to_string(id) + "/" + std::to_string(code), true);
    }

protected:
    bool OnInitDialog() override { return Note("Init", quillon::PropertyPage::OnInitDialog()); }
    void DoDataExchange(quillon::DataExchange& dx) override { quillon::DDX_Check(dx, 2008, checked); }
    LResult OnContextMenu(QWidget* window, QPoint point) override
    {
        Note("ContextMenu " + std::to_string(point.x()) + "," + std::to_string(point.y()) +
                 (window == GetDlgItem(2009) ? " on the button" : ""),
             true);
        return 11;
    }
    LResult OnCommandHelp() override { return Note("Help", true) ? 22 : 0; }
    LResult OnHelpHitTest() override { return Note("HitTest", true) ? 33 : 0; }

private:
    bool Note(const std::string& what, bool result)
    {
        m_log.push_back(m_name + ":" + what);
        return result;
    }

    std::string m_name;
    Log& m_log;
};

}  // namespace

class PropertySheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_bridge = std::make_unique<quillon::GuiBridge>(); }
    void cleanupTestCase() { m_bridge.reset(); }

    void init()
    {
        m_log.clear();
        for (const char* name : {"A", "B", "C"})
            m_pages.push_back(std::make_unique<RecordingPage>(name, 133 + int(m_pages.size()), m_log));
    }
    void cleanup()
    {
        m_sheet.reset();
        m_pages.clear();
    }

    // The first page shown is initialised once and activated; choosing a tab
    // asks the shown page before the next is activated.
    void hooksRunOnShowAndSwitch()
    {
        MakeSheet(0)->show();
        ChooseTab(1);
        ChooseTab(0);
        QCOMPARE(m_log, (Log{"A:Init", "A:SetActive", "A:KillActive", "B:Init", "B:SetActive", "B:KillActive",
                             "A:SetActive"}));
        QCOMPARE(m_sheet->GetActivePage(), m_pages[0].get());
    }

    void pageThatRefusesToBeLeftStaysShown()
    {
        MakeSheet(0)->show();
        m_pages[0]->allowLeave = false;
        ChooseTab(2);
        QCOMPARE(m_sheet->GetTabControl()->currentIndex(), 0);
        QCOMPARE(m_sheet->GetActivePage(), m_pages[0].get());
        QVERIFY(!m_pages[2]->IsInitialised());
        QVERIFY(!m_sheet->SetActivePage(2));
    }

    void startPageIsShownFirst()
    {
        MakeSheet(2)->show();
        QCOMPARE(m_log, (Log{"C:Init", "C:SetActive"}));
        QCOMPARE(m_sheet->GetActiveIndex(), 2);
    }

    // OK asks the shown page and applies every page shown so far; a page
    // that refuses keeps the sheet open on it.
    void okAppliesTheShownPages()
    {
        MakeSheet(0)->show();
        ChooseTab(1);
        m_log.clear();
        m_pages[0]->allowApply = false;
        Click(IDOK);
        QCOMPARE(m_log, (Log{"B:KillActive", "A:Apply", "A:SetActive"}));
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(m_sheet->GetActivePage(), m_pages[0].get());
        m_pages[0]->allowApply = true;
        m_log.clear();
        Click(IDOK);
        QCOMPARE(m_log, (Log{"A:KillActive", "A:Apply", "B:Apply"}));
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), IDOK);
    }

    void cancelResetsTheShownPages()
    {
        MakeSheet(1)->show();
        m_log.clear();
        Click(IDCANCEL);
        QCOMPARE(m_log, (Log{"B:Reset"}));
        QCOMPARE(m_sheet->result(), IDCANCEL);
    }

    // Apply is enabled while a page is marked modified, and applies.
    void applyFollowsTheModifiedMark()
    {
        MakeSheet(0)->show();
        QWidget* apply = m_sheet->GetDlgItem(ID_APPLY_NOW);
        QVERIFY(!apply->isEnabled());
        m_pages[0]->SetModified();
        QVERIFY(apply->isEnabled());
        m_log.clear();
        Click(ID_APPLY_NOW);
        QCOMPARE(m_log, (Log{"A:KillActive", "A:Apply"}));
        QVERIFY(!apply->isEnabled());
        QVERIFY(m_sheet->isVisible());
    }

    // Data exchange by control id: shown on initialisation, read back when
    // the page is left; a button reports its id to the page.
    void controlsAreBoundById()
    {
        m_pages[0]->checked = 0;
        MakeSheet(0)->show();
        auto* box = static_cast<QCheckBox*>(m_pages[0]->GetDlgItem(2008));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
        ChooseTab(1);
        QCOMPARE(m_pages[0]->checked, 1);
        ChooseTab(0);
        m_log.clear();
        static_cast<QAbstractButton*>(m_pages[0]->GetDlgItem(2009))->click();
        QCOMPARE(m_log, (Log{"A:Command 2009/0"}));
    }

    // The pages belong to whoever added them.
    void pagesOutliveTheirSheet()
    {
        MakeSheet(0)->show();
        m_pages[1].reset();
        QCOMPARE(m_sheet->GetPageCount(), 2);
        QCOMPARE(m_sheet->GetPage(1), m_pages[2].get());
        m_sheet.reset();
        QVERIFY(!m_pages[0]->parent());
        QVERIFY(!m_pages[0]->GetSheet());
    }

    // Context menu, help and help hit-test go to the shown page, which
    // answers them.
    void requestsGoToTheShownPage()
    {
        MakeSheet(1)->show();
        m_log.clear();
        auto* button = m_pages[1]->GetDlgItem(2009);
        QCOMPARE(quillon::SendMessage(*m_sheet, WM_CONTEXTMENU, quillon::WindowParam(button), quillon::PackPoint(-3, 700)),
                 LResult(11));
        QCOMPARE(quillon::SendMessage(*m_sheet, WM_HELP), LResult(22));
        QCOMPARE(quillon::SendMessage(*m_sheet, WM_HELPHITTEST), LResult(33));
        QCOMPARE(m_log, (Log{"B:ContextMenu -3,700 on the button", "B:Help", "B:HitTest"}));
    }

    // The same from the keyboard and the mouse: F1 on the sheet, a right
    // click on the sheet's own area.
    void f1AndRightClickReachThePage()
    {
        MakeSheet(0);
        QVERIFY(quillon::test::ShowActive(*m_sheet));
        m_log.clear();
        QTest::keyClick(m_sheet.get(), Qt::Key_F1);
        QWidget* ok = m_sheet->GetDlgItem(IDOK);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, ok->mapTo(m_sheet.get(), QPoint(2, 2)), QPoint(40, 50));
        QCoreApplication::sendEvent(m_sheet.get(), &menu);
        QCOMPARE(m_log, (Log{"A:Help", "A:ContextMenu 40,50"}));
    }

    void sheetWithoutPageAnswersZero()
    {
        CKorvanePropertySheet sheet(32001);
        QCOMPARE(sheet.windowTitle(), QString("Did you know..."));
        sheet.show();
        QCOMPARE(quillon::SendMessage(sheet, WM_CONTEXTMENU, 0, quillon::PackPoint(1, 1)), LResult(0));
        QCOMPARE(quillon::SendMessage(sheet, WM_HELP), LResult(0));
        QCOMPARE(quillon::SendMessage(sheet, WM_HELPHITTEST), LResult(0));
        QVERIFY(m_log.empty());
    }

private:
    CKorvanePropertySheet* MakeSheet(int selectPage)
    {
        m_sheet = std::make_unique<CKorvanePropertySheet>(QString("Quillon Preferences"), nullptr, selectPage);
        for (auto& page : m_pages) m_sheet->AddPage(page.get());
        return m_sheet.get();
    }
    // As the user choosing a tab.
    void ChooseTab(int index) { m_sheet->GetTabControl()->setCurrentIndex(index); }
    void Click(int32_t id) { static_cast<QAbstractButton*>(m_sheet->GetDlgItem(id))->click(); }

    std::unique_ptr<quillon::GuiBridge> m_bridge;
    Log m_log;
    std::vector<std::unique_ptr<RecordingPage>> m_pages;
    std::unique_ptr<CKorvanePropertySheet> m_sheet;
};

QTEST_MAIN(PropertySheetTest)
#include "PropertySheetTest.moc"
