#pragma once
// The board pages' window tests: a DCF document of one board family (the
// test plug-in describing itself as the family's plug-in, over the program
// folder's infofiles) shown in a DCF view whose only page is the board page
// under test.

#include "platform/qt/QorHeader.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DcfDocTestSupport.h"
#include "dcfedit/ui/DcfView.h"
#include "dcfedit/ui/PageEditor.h"
#include "engine/GenParamHandler.h"
#include "engine/Member.h"
#include "engine/NewGenParam.h"
#include "platform/qt/ControlId.h"
#include "tests/platform/qt/QtTestSupport.h"

namespace boardpagestest {

struct Family {
    const char* name;  // the board name the plug-in gives
    const char* infofile;
    const char* section;
    int mode;
    const char* driver;
};

inline constexpr Family kTarsel{"Tarsel_II_CL", "halvik.inf", "[OPTION6]", 2, "qortar2cl.so"};
inline constexpr Family kHalvik{"Halvik", "halvik.inf", "[OPTION]", 2, "qorhal.so"};
inline constexpr Family kFennix{"Fennix_II", "fennix.inf", "[OPTION_II]", 1, "qorfen2.so"};
inline constexpr Family kZelmar{"Zelmar", "zelmar.inf", "[OPTION]", 1, "qorzelmar.so"};
inline constexpr Family kBrinto{"Brinto", "brinto.inf", "[OPTION]", 2, "qorbri.so"};

inline std::vector<std::string> FamilyConfig(const Family& family)
{
    return {std::string("name=") + family.name, "mode=" + std::to_string(family.mode), "timers=2",
            std::string("infofile=") + family.infofile, std::string("section=") + family.section,
            std::string("driver=") + family.driver};
}

// One document of the family with a view holding the page made by make.
struct PageRun {
    PageRun(const Family& family, std::function<CPageEditor*()> make)
        : run(FamilyConfig(family), BOARDPAGES_DATA_DIR, {"OVALIS.INF", family.infofile})
    {
        run.optionWord = 20;
        document = run.New();
        engine = document ? document->GetHandler() : nullptr;
        pages.plugInPageCount = [](CDcfDoc&, int32_t category) { return category == DCF_CATEGORY_OTHER ? 1 : 0; };
        pages.plugInPage = [this, make](CDcfDoc&, int32_t, int32_t) { return page = make(); };
    }
    ~PageRun() { view.reset(); }

    // The view made and shown, its page active; false when that failed.
    bool Show()
    {
        if (!engine) return false;
        view = std::make_unique<CDcfView>(pages);
        if (!view->Create(*document, nullptr)) return false;
        view->OnInitialUpdate();
        return quillon::test::ShowActive(*view) && page && page->IsInitialised();
    }
    template <class Control = QWidget>
    Control* Item(int32_t id) const
    {
        return qobject_cast<Control*>(page->GetDlgItem(id));
    }
    // The user clicks the button (a check box toggles).
    void Click(int32_t id) const { QTest::mouseClick(Item<QAbstractButton>(id), Qt::LeftButton); }
    // The user picks the entry of the combo box.
    void Choose(int32_t id, const QString& text) const
    {
        auto* combo = Item<QComboBox>(id);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Members written before the page is shown (Show updates the parameters).
    void SetMembers(const std::vector<std::pair<const char*, uint32_t>>& members) const
    {
        for (const auto& [name, value] : members) {
            gen_par_clss* member = engine->FindMember(name);
            QVERIFY2(member, name);
            member->Assign(value);
        }
    }
    uint32_t Value(const char* identifier) const
    {
        const CNewGenParam* param = engine->FindGenParam(identifier);
        return param ? param->value : 0xFFFFFFFFu;
    }

    dcftest::DcfRun run;
    CDcfDoc* document = nullptr;
    CGenParamHandler* engine = nullptr;
    DcfViewPages pages;
    CPageEditor* page = nullptr;
    std::unique_ptr<CDcfView> view;
};

}  // namespace boardpagestest
