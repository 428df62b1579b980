// CImagingEdit on a dialog: the modified flag, Enter, Tab and the notices
// its page receives.

#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

#include "dcfedit/controls/ImagingEdit.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/GuiBridge.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace {

constexpr int32_t kFirst = 6057, kSecond = 6058;

// A dialog with two edits and a default OK button that records the notices
// of its controls and whether each edit was modified at that moment.
class Page : public QDialog, public quillon::CommandTarget {
public:
    struct Notice {
        int32_t id;
        uint32_t code;
        bool modified;
    };

    Page()
    {
        auto* layout = new QVBoxLayout(this);
        first = new CImagingEdit(this);
        second = new CImagingEdit(this);
        quillon::SetControlId(first, kFirst);
        quillon::SetControlId(second, kSecond);
        auto* ok = new QPushButton("OK", this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
    }

    bool OnCommand(int32_t id, uint32_t code, QWidget* control) override
    {
        notices.push_back({id, code, static_cast<CImagingEdit*>(control)->IsModified()});
        if (onNotice) onNotice(id);
        return true;
    }

    CImagingEdit* first;
    CImagingEdit* second;
    std::vector<Notice> notices;
    std::function<void(int32_t)> onNotice;
};

}  // namespace

class ImagingEditTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_page = std::make_unique<Page>();
        QVERIFY(quillon::test::ShowActive(*m_page));
        m_page->first->setFocus();
        QVERIFY(m_page->first->hasFocus());
    }
    void cleanup() { m_page.reset(); }

    // Only typing while focused counts; text set by code never does.
    void typingSetsModifiedCodeDoesNot()
    {
        CImagingEdit* edit = m_page->first;
        QTest::keyClicks(edit, "12");
        QVERIFY(edit->IsModified());
        edit->SetWindowText("5");
        QVERIFY(!edit->IsModified());
        QCOMPARE(edit->text(), QString("5"));
        m_page->second->setText("7");
        QVERIFY(!m_page->second->IsModified());
        QTest::keyClicks(edit, "3");
        edit->ResetModified();
        QVERIFY(!edit->IsModified());
    }

    // Enter hands the text to the page while the focus stays, leaves no
    // selection, never reaches the text, and does not press the default
    // button.
    void enterValidatesWithoutMovingFocus()
    {
        CImagingEdit* edit = m_page->first;
        QTest::keyClicks(edit, "120");
        edit->setSelection(0, 2);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_page->notices.size(), size_t(1));
        QCOMPARE(m_page->notices[0].id, kFirst);
        QCOMPARE(m_page->notices[0].code, EN_KILLFOCUS);
        QVERIFY(m_page->notices[0].modified);
        QVERIFY(!edit->IsModified());
        QVERIFY(edit->hasFocus());
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->text(), QString("120"));
        QVERIFY(m_page->isVisible());
        QCOMPARE(m_page->result(), 0);
    }

    // Tab and Shift+Tab move to the next and previous control; leaving
    // notifies the page, modified or not, and the flag is cleared.
    void tabMovesFocusAndNotifies()
    {
        QTest::keyClicks(m_page->first, "8");
        QTest::keyClick(m_page->first, Qt::Key_Tab);
        QVERIFY(m_page->second->hasFocus());
        QTest::keyClick(m_page->second, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(m_page->first->hasFocus());
        QCOMPARE(m_page->notices.size(), size_t(2));
        QCOMPARE(m_page->notices[0].id, kFirst);
        QVERIFY(m_page->notices[0].modified);
        QCOMPARE(m_page->notices[1].id, kSecond);
        QVERIFY(!m_page->notices[1].modified);
        QVERIFY(!m_page->first->IsModified());
        QCOMPARE(m_page->first->text(), QString("8"));
    }

    // A loss of focus that arrives while another edit is handling its own
    // (here: the page moves the focus during validation) is dropped, and
    // that edit keeps its modified flag.
    void nestedLossOfFocusIsDropped()
    {
        m_page->second->setFocus();
        QTest::keyClicks(m_page->second, "9");
        m_page->notices.clear();
        m_page->onNotice = [this](int32_t id) {
            if (id == kFirst) m_page->first->setFocus();
        };
        m_page->first->OnKillFocus(m_page->first);
        QVERIFY(m_page->first->hasFocus());
        QCOMPARE(m_page->notices.size(), size_t(1));
        QCOMPARE(m_page->notices[0].id, kFirst);
        QVERIFY(m_page->second->IsModified());
    }

    // A popup menu taking the keyboard for a moment is no loss of focus.
    void popupFocusOutValidatesNothing()
    {
        QTest::keyClicks(m_page->first, "4");
        QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(m_page->first, &out);
        QVERIFY(m_page->notices.empty());
        QVERIFY(m_page->first->IsModified());
    }

private:
    std::unique_ptr<Page> m_page;
};

QTEST_MAIN(ImagingEditTest)
#include "ImagingEditTest.moc"
