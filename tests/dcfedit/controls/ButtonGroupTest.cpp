// CButtonGroup: the buttons from a value text, the text from the buttons.

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

#include "dcfedit/controls/ButtonGroup.h"
#include "engine/BuiltinParams.h"
#include "engine/GenParamHandler.h"
#include "engine/NewGenParam.h"
#include "platform/qt/ControlId.h"

namespace {

// A page holding two buttons of a group, which reports clicks.
class Page : public QWidget, public quillon::CommandTarget {
public:
    explicit Page(bool radio)
    {
        first = radio ? static_cast<QAbstractButton*>(new QRadioButton("first", this)) : new QCheckBox("first", this);
        second = radio ? static_cast<QAbstractButton*>(new QRadioButton("second", this)) : new QCheckBox("second", this);
        quillon::BindControl(first, 6101);
        quillon::BindControl(second, 6102);
        group.SetWindow(0, first);
        group.SetWindow(1, second);
    }
    bool OnCommand(int32_t id, uint32_t code, QWidget*) override
    {
        lastId = id;
        lastCode = code;
        group.GetText(lastText);
        return true;
    }

    CButtonGroup group;
    QAbstractButton* first;
    QAbstractButton* second;
    int32_t lastId = 0;
    uint32_t lastCode = 0xFFFF;
    std::string lastText;
};

struct GroupTexts {
    uint32_t first, second, both, none;
};

// The groups of the Sync. Signal page (radio buttons; both and none are one
// text) and of the Video Signal page (check boxes).
std::unique_ptr<Page> MakeGroup(bool radio, GroupTexts texts)
{
    auto page = std::make_unique<Page>(radio);
    page->group.AddState(CButtonGroup::STATE_FIRST, texts.first);
    page->group.AddState(CButtonGroup::STATE_SECOND, texts.second);
    page->group.AddState(CButtonGroup::STATE_BOTH, texts.both);
    page->group.AddState(CButtonGroup::STATE_NONE, texts.none);
    return page;
}
std::unique_ptr<Page> SyncGroup()
{
    return MakeGroup(true, {2830, 2829, 2747, 2747});
}
std::unique_ptr<Page> VideoGroup()
{
    return MakeGroup(false, {2761, 2762, 2747, 2757});
}

}  // namespace

class ButtonGroupTest : public QObject {
    Q_OBJECT

private slots:
    void setFromText_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("firstChecked");
        QTest::addColumn<bool>("secondChecked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("sync analog") << true << "analog" << true << false << true;
        QTest::newRow("sync digital") << true << "digital" << false << true << true;
        QTest::newRow("sync area scan: none wins over both") << true << "area scan" << false << false << false;
        QTest::newRow("video both") << false << "area scan" << true << true << true;
        QTest::newRow("video none") << false << "unused" << false << false << false;
        QTest::newRow("video TTL") << false << "TTL" << true << false << true;
        QTest::newRow("case matters: nothing changes") << false << "ttl" << true << true << true;
    }

    // Starting from both checked and enabled.
    void setFromText()
    {
        QFETCH(bool, sync);
        QFETCH(QString, value);
        QFETCH(bool, firstChecked);
        QFETCH(bool, secondChecked);
        QFETCH(bool, enabled);
        auto page = sync ? SyncGroup() : VideoGroup();
        quillon::SetCheck(page->first, 1);
        quillon::SetCheck(page->second, 1);
        page->group.SetManyStates(true);
        QVERIFY(page->group.SetFromText(value.toStdString()));
        QCOMPARE(page->first->isChecked(), firstChecked);
        QCOMPARE(page->second->isChecked(), secondChecked);
        QCOMPARE(page->first->isEnabled(), enabled);
        QCOMPARE(page->second->isEnabled(), enabled);
        QVERIFY(!page->group.IsManyStates());
    }

    // Enabling is the parameter's business: the group never enables.
    void groupNeverEnables()
    {
        auto page = VideoGroup();
        page->first->setEnabled(false);
        page->group.SetFromText("TTL");
        QVERIFY(page->first->isChecked());
        QVERIFY(!page->first->isEnabled());
    }

    // The text comes from the first button alone; indeterminate counts as
    // checked.
    void getTextReadsTheFirstButton()
    {
        auto page = VideoGroup();
        auto* first = static_cast<QCheckBox*>(page->first);
        std::string text;
        quillon::SetCheck(page->second, 1);
        QVERIFY(page->group.GetText(text));
        QCOMPARE(text, std::string("RS-422"));
        first->setTristate(true);
        first->setCheckState(Qt::PartiallyChecked);
        QVERIFY(page->group.GetText(text));
        QCOMPARE(text, std::string("TTL"));
        page->group.SetMode(0);
        QCOMPARE(page->group.GetModeWord(), 0u);
        text = "kept";
        QVERIFY(page->group.GetText(text));
        QCOMPARE(text, std::string("kept"));
    }

    // A flag that is none of the four stores nothing; a missing text reads
    // as empty and GetText reports it.
    void unknownStateFlagAndMissingText()
    {
        CButtonGroup group;
        QCheckBox first;
        group.SetWindow(0, &first);
        QVERIFY(group.AddState(0x100000, 2761));
        std::string text = "x";
        QVERIFY(!group.GetText(text));
        QCOMPARE(text, std::string());
        group.AddState(CButtonGroup::STATE_SECOND, 99999);
        QVERIFY(!group.GetText(text));
        group.SetWindow(1, nullptr);
        QVERIFY(group.SetFromText("nothing"));
    }

    // A general parameter shows itself in the group through the engine's
    // interface, and enables its windows through it. (The base form: the
    // synchronisation class shows only its format in a group.)
    void parameterShowsItselfInTheGroup()
    {
        CGenParamHandler engine;
        CNewGenParam& type = *engine.params[Gp::GSYC_TYPE];  // more than three choices
        QVERIFY(type.choices.size() > 3);
        auto page = SyncGroup();
        type.valueText = "digital";
        QVERIFY(type.CNewGenParam::Show(&page->group));
        QVERIFY(!page->first->isChecked());
        QVERIFY(page->second->isChecked());
        QVERIFY(!page->group.IsManyStates());
        type.valueText = "area scan";
        type.CNewGenParam::Show(&page->group);
        QVERIFY(!page->second->isEnabled());
        IParamControl* second = page->group.GetWindow(1);
        QVERIFY(second);
        second->EnableWindow(true);
        QVERIFY(page->second->isEnabled());
        QVERIFY(!page->group.GetWindow(2));
    }

    // The synchronisation format enables the Analog and Digital buttons by
    // what the sync allows and checks the one of its value.
    void syncFormatEnablesItsButtons()
    {
        CGenParamHandler engine;
        engine.data.members[Mbr::SYC_CAM_GEN].value = 0;  // the digitizer makes digital syncs only
        engine.data.members[Mbr::SYC_ANA].value = 0;
        engine.data.members[Mbr::SYC_DIG].value = 1;
        CNewGenParam& format = *engine.params[Gp::GSYC_FORMAT];
        format.Update(0, false);
        auto page = SyncGroup();
        QVERIFY(format.Show(&page->group));
        QVERIFY(!page->first->isEnabled());
        QVERIFY(page->second->isEnabled());
        QVERIFY(!page->first->isChecked());
        QVERIFY(page->second->isChecked());
        engine.data.members[Mbr::SYC_CAM_GEN].value = 1;
        engine.data.members[Mbr::SYC_ANA].value = 1;
        engine.data.members[Mbr::SYC_DIG].value = 0;
        format.Update(0, false);
        format.Show(&page->group);
        QVERIFY(page->first->isEnabled());
        QVERIFY(page->first->isChecked());
        QVERIFY(!page->second->isChecked());
    }

    // A click on a group button reaches the page with the button's id, and
    // the group then reads the new choice.
    void clickNotifiesThePage()
    {
        auto page = SyncGroup();
        page->group.SetFromText("digital");
        page->first->click();
        QCOMPARE(page->lastId, 6101);
        QCOMPARE(page->lastCode, BN_CLICKED);
        QCOMPARE(page->lastText, std::string("analog"));
        page->second->click();
        QCOMPARE(page->lastId, 6102);
        QCOMPARE(page->lastText, std::string("digital"));
    }
};

QTEST_MAIN(ButtonGroupTest)
#include "ButtonGroupTest.moc"
