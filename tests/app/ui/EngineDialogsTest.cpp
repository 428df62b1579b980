// The engine's questions in dialogs: hand-edited registers overwritten or
// kept as the user answers, the product-specific value chosen in a
// converted DCF, the discarded names listed, and the headless answers in
// batch mode.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/ui/BoardValueDlg.h"
#include "app/ui/QtEngineUi.h"
#include "app/ui/QtSystemUi.h"
#include "app/ui/RegConfirmDlg.h"
#include "app/ui/RegOverwriteDlg.h"
#include "engine/DcfReader.h"
#include "engine/EngineStrings.h"
#include "engine/HwRegister.h"
#include "platform/Format.h"
#include "platform/WindowIds.h"
#include "platform/qt/ControlId.h"
#include "platform/qt/GuiBridge.h"
#include "tests/engine/InfofileFixture.h"
#include "tests/engine/RecordingEngineUi.h"
#include "tests/platform/TempDir.h"

namespace {

using Handler = std::function<void(QWidget*)>;

// Answers the modal dialogs that open, one handler each, in order; message
// boxes are closed without taking a handler. It checks from the event loop
// that each dialog runs.
class DialogScript : public QObject {
public:
    // Has to exist before the engine call it serves: a modal dialog blocks the test function, and
    // only the timer, run by the dialog's own event loop, can answer from inside it.
    explicit DialogScript(std::deque<Handler> handlers) : m_handlers(std::move(handlers))
    {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { Check(); });
        m_timer.start();
    }
    // Counts the handlers used; message boxes and unexpected dialogs do not add to it.
    int Answered() const { return m_answered; }
    // A dialog that never opened leaves its handler in the queue, so this fails when too few
    // questions were asked.
    bool Done() const { return m_handlers.empty(); }

private:
    void Check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer can fire again while an answered dialog is still open, and the mark keeps that
        // dialog from using up the next one's handler.
        if (!modal || modal->property("answered").toBool()) return;
        modal->setProperty("answered", true);
        // Tested before the queue, so a message box between two questions does not shift the order
        // of the answers.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->done(IDOK);
            return;
        }
        if (m_handlers.empty()) {
            qWarning("an unexpected dialog: %s", qPrintable(modal->windowTitle()));
            // Without this the modal loop would wait for an answer that nobody gives and the test
            // would hang.
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // The handler is taken off the queue before it runs, so the queue is already right if
        // Check is entered again from inside it.
        Handler handler = std::move(m_handlers.front());
        m_handlers.pop_front();
        ++m_answered;
        handler(modal);
    }

    std::deque<Handler> m_handlers;
    QTimer m_timer;
    int m_answered = 0;
};

// Finds the button by its control id and clicks it, so the dialog's own click handling runs before
// this returns.
void Click(QWidget* dialog, int32_t id)
{
    auto* button = qobject_cast<QPushButton*>(quillon::GetDlgItem(dialog, id));
    QVERIFY2(button, qPrintable(QString("no button %1").arg(id)));
    button->click();
}

Handler Clicking(int32_t id)
{
    // The id is captured by value because the handler runs long after this function has returned.
    return [id](QWidget* dialog) { Click(dialog, id); };
}

// Ends the dialog as Esc would, without pressing a button, which lets the tests tell closing from
// Cancel or No.
void Close(QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); }

QString StaticText(QWidget* dialog, int32_t id)
{
    auto* label = qobject_cast<QLabel*>(quillon::GetDlgItem(dialog, id));
    // The placeholder makes a comparison fail with a readable text when the label is missing or is
    // another kind of control.
    return label ? label->text() : QStringLiteral("<none>");
}

QListWidget* List(QWidget* dialog) { return qobject_cast<QListWidget*>(quillon::GetDlgItem(dialog, CBoardValueDlg::IDC_LIST)); }

// Indexes into the engine's register list; they are not consecutive.
enum Reg : int { R_CONTROL, R_OFFSET = 2, R_FIXED = 5 };
// Differs from both computed values below, so reading a register back shows whether it was kept or
// overwritten.
constexpr uint32_t kByHand = 0x11;
constexpr uint32_t kComputedControl = 13;
constexpr uint32_t kComputedOffset = 0xFF;

// The engine of the infofile pair of the engine tests, asking through the
// dialogs.
struct EngineRun {
    EngineRun()
    {
        QVERIFY(quillon::test::LoadFixture(engine));
        // The engine is given plain addresses of members of this struct, so an EngineRun must not
        // be copied or moved once built.
        engine.SetUi(&ui);
        engine.document = &document;
    }

    // REG_CONTROL and REG_OFFSET edited by hand, the user asked first.
    void EditByHand()
    {
        // Replaces the whole option word, so asking first is the only option set.
        engine.data.optionWord = DCF_OPT_ASK_BEFORE_OVERWRITE;
        for (int index : {R_CONTROL, R_OFFSET}) {
            engine.data.registers[index]->value = kByHand;
            // The flag marks the register as edited by hand; the tests later read it to see
            // whether the computed value took over.
            engine.data.registers[index]->manuallyAltered = true;
        }
    }
    uint32_t Value(int index) const { return engine.data.registers[index]->value; }

    // Members are built in this order and destroyed in reverse: ui needs systemUi to exist, and
    // the engine goes first, while the ui and document it points to are still alive.
    CQtSystemUi systemUi;
    CQtEngineUi ui{systemUi};
    FakeEngineDocument document;
    CGenParamHandler engine;
};

// The fixture DCF as if written for another board, with one parameter of
// the old board (the video width, set) and one name no rule takes.
std::string ConvertedDcf(const CGenParamHandler& engine)
{
    std::string text = quillon::test::ReadFile(quillon::test::InfofileDataDir() / "fixture.dcf");
    // The line breaks on both sides match the name only as a whole line, not as part of a longer
    // one.
    const std::string infofileLine = "\r\n" + engine.data.infofileName + "\r\n";
    const size_t infofile = text.find(infofileLine);
    const size_t registers = text.find("[REG_DIGIT]");
    // An empty text tells the caller that the fixture lacks one of the two places to edit.
    if (infofile == std::string::npos || registers == std::string::npos) return {};
    // The insertion goes first because the infofile line stands before the register section: its
    // position stays valid, while replacing first would move the section whenever the two names
    // differ in length.
    text.insert(registers, "VDC_D_WD_OTH3 0x1\r\nXYZ_ABC_5 0x0\r\n");
    text.replace(infofile, infofileLine.size(), "\r\nOLDBOARD.INF\r\n");
    return text;
}

}  // namespace

// The tests share one pattern: build an EngineRun, queue the answers in a DialogScript, make one
// engine call that blocks while the dialogs run, then read the registers or members to see which
// answer arrived.
class EngineDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Batch mode is a setting of the whole process and one test turns it on, so it is reset on
    // both sides of each test.
    void init() { quillon::SetBatchMode(false); }
    void cleanup() { quillon::SetBatchMode(false); }

    void overwriteQuestionShowsItsTextAndButtons()
    {
        EngineRun run;
        run.EditByHand();
        DialogScript script({[](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Korvane Quillon"));
            QCOMPARE(static_cast<CRegOverwriteDlg*>(dialog)->GetTemplateId(), 2522);
            QCOMPARE(dialog->findChild<QLabel*>()->text(),
                     QStringLiteral("Some registers have been edited directly.\n\nSelect Yes to overwrite these "
                                    "registers.\nSelect Confirm Each to have the system ask you before overwriting "
                                    "each one.\nSelect No to have the system keep the directly edited registers'  "
                                    "current values."));
            const std::pair<int32_t, const char*> buttons[] = {
                {IDYES, "&Yes"}, {IDNO, "&No"}, {3, "&Confirm Each"}, {IDCANCEL, "Cancel"}};
            for (const auto& [id, text] : buttons) {
                auto* button = qobject_cast<QPushButton*>(quillon::GetDlgItem(dialog, id));
                QVERIFY(button);
                QCOMPARE(button->text(), QString(text));
                // Only No is the default, so pressing Enter keeps the edited registers.
                QCOMPARE(button->isDefault(), id == IDNO);
            }
            // Comes last because the click ends the dialog that the checks above look at.
            Click(dialog, IDNO);
        }});
        QCOMPARE(run.engine.compute_hw_register(0, false), ST_OK);
        // One answer covers both edited registers: after No there are no questions about single
        // ones.
        QCOMPARE(script.Answered(), 1);
    }

    void overwriteAnswersReachTheRegisters_data()
    {
        QTest::addColumn<int>("answer");  // -1: the dialog is closed
        QTest::addColumn<bool>("computed");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("Yes overwrites") << IDYES << true << false;
        QTest::newRow("No keeps") << IDNO << false << false;
        QTest::newRow("Cancel computes nothing") << IDCANCEL << false << true;
        // Closing has to count as Cancel, not as No, which would go on and compute the other
        // registers.
        QTest::newRow("closing computes nothing") << -1 << false << true;
    }
    void overwriteAnswersReachTheRegisters()
    {
        QFETCH(int, answer);
        QFETCH(bool, computed);
        QFETCH(bool, cancelled);
        EngineRun run;
        run.EditByHand();
        DialogScript script({answer < 0 ? Handler(Close) : Clicking(answer)});
        // Traced for Yes: REG_CONTROL goes from 0x11 to 13, REG_OFFSET from 0x11 to 0xFF, and the
        // edit mark is cleared. For No both keep 0x11 and the mark, yet the call still answers
        // ST_OK.
        QCOMPARE(run.engine.compute_hw_register(0, false), cancelled ? ST_USER_CANCELLED : ST_OK);
        QVERIFY(script.Done());
        QCOMPARE(run.Value(R_CONTROL), computed ? kComputedControl : kByHand);
        QCOMPARE(run.Value(R_OFFSET), computed ? kComputedOffset : kByHand);
        QCOMPARE(run.engine.data.registers[R_CONTROL]->manuallyAltered, !computed);
        // Keeping edited values still leaves a valid set of registers; only a cancelled
        // computation does not.
        QCOMPARE(run.engine.registersValid, !cancelled);
    }

    void confirmEachAsksPerRegister_data()
    {
        QTest::addColumn<int>("first");  // the answer for REG_CONTROL; -1: closed
        QTest::addColumn<int>("second");  // for REG_OFFSET, 0 when not asked
        QTest::addColumn<bool>("controlComputed");
        QTest::addColumn<bool>("offsetComputed");
        QTest::newRow("Yes, then No") << IDYES << IDNO << true << false;
        QTest::newRow("closed keeps one, then Yes") << -1 << IDYES << false << true;
        // The constants are cast because a data row accepts only the exact type of its column.
        QTest::newRow("Yes to All") << int(CRegConfirmDlg::IDC_YES_TO_ALL) << 0 << true << true;
        QTest::newRow("No to All") << int(CRegConfirmDlg::IDC_NO_TO_ALL) << 0 << false << false;
    }
    void confirmEachAsksPerRegister()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, controlComputed);
        QFETCH(bool, offsetComputed);
        EngineRun run;
        run.EditByHand();
        // The first handler answers the overall question; the later ones answer for one register
        // each, REG_CONTROL before REG_OFFSET.
        std::deque<Handler> handlers{Clicking(CRegOverwriteDlg::IDC_CONFIRM_EACH),
                                     [first](QWidget* dialog) {
                                         QCOMPARE(dialog->windowTitle(), QStringLiteral("Please Confirm..."));
                                         QCOMPARE(static_cast<CRegConfirmDlg*>(dialog)->GetTemplateId(), 2505);
                                         QCOMPARE(dialog->findChild<QGroupBox*>()->title(),
                                                  QStringLiteral("Overwrite changes to:"));
                                         QCOMPARE(StaticText(dialog, CRegConfirmDlg::IDC_REGISTER_TEXT),
                                                  QStringLiteral("REG_CONTROL has been manually edited."));
                                         QVERIFY(qobject_cast<QPushButton*>(quillon::GetDlgItem(dialog, IDNO))
                                                     ->isDefault());
                                         // Closing here keeps this register alone, and the next
                                         // one is still asked about.
                                         if (first < 0) Close(dialog);
                                         else Click(dialog, first);
                                     }};
        // 0 means no second question, so no handler is queued; the two "to All" rows are done
        // after the first register.
        if (second) handlers.push_back([second](QWidget* dialog) {
            QCOMPARE(StaticText(dialog, CRegConfirmDlg::IDC_REGISTER_TEXT),
                     QStringLiteral("REG_OFFSET has been manually edited."));
            Click(dialog, second);
        });
        DialogScript script(std::move(handlers));
        // ST_OK even when a question was closed, unlike closing the overall question, which
        // cancels the computation.
        QCOMPARE(run.engine.compute_hw_register(0, false), ST_OK);
        QVERIFY(script.Done());
        QCOMPARE(run.Value(R_CONTROL), controlComputed ? kComputedControl : kByHand);
        QCOMPARE(run.Value(R_OFFSET), offsetComputed ? kComputedOffset : kByHand);
    }

    void aConversionListsTheDiscardedNamesAndAppliesTheChoice_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<uint32_t>("twelveBits");
        // The expected value is the line taken: 1 for "twelve bits", 0 for the line above it.
        QTest::newRow("OK takes the selected line") << "ok" << 1u;
        QTest::newRow("Default takes the default line") << "default" << 0u;
        QTest::newRow("closing takes the first line") << "close" << 0u;
    }
    void aConversionListsTheDiscardedNamesAndAppliesTheChoice()
    {
        QFETCH(QString, ending);
        QFETCH(uint32_t, twelveBits);
        EngineRun run;
        const std::string dcf = ConvertedDcf(run.engine);
        QVERIFY(!dcf.empty());
        const QString product = QString::fromStdString(run.engine.data.product);
        // Both dialogs are CBoardValueDlg: the first only lists what was dropped, the second asks
        // for a choice.
        DialogScript script({[product](QWidget* dialog) {
                                 QCOMPARE(dialog->windowTitle(), QStringLiteral("Korvane Quillon"));
                                 QCOMPARE(static_cast<CBoardValueDlg*>(dialog)->GetTemplateId(), 2530);
                                 QCOMPARE(StaticText(dialog, CBoardValueDlg::IDC_EXPLANATION),
                                          QString::fromStdString(quillon::Format(EngineString(2005), "OLDBOARD.INF",
                                                                                 product.toStdString())));
                                 // The old board's VDC_D_WD_OTH3 is not listed as discarded; the
                                 // second dialog asks about a value instead.
                                 QCOMPARE(List(dialog)->count(), 1);
                                 QCOMPARE(List(dialog)->item(0)->text(), QStringLiteral("XYZ_ABC_5"));
                                 // Nothing is selected and Default is hidden, since this list
                                 // offers no choice.
                                 QVERIFY(List(dialog)->selectedItems().isEmpty());
                                 QVERIFY(quillon::GetDlgItem(dialog, CBoardValueDlg::IDC_DEFAULT)->isHidden());
                                 Click(dialog, IDOK);
                             },
                             [ending](QWidget* dialog) {
                                 QCOMPARE(StaticText(dialog, CBoardValueDlg::IDC_LABEL), QStringLiteral("Parameter:"));
                                 QCOMPARE(StaticText(dialog, CBoardValueDlg::IDC_PARAMETER_NAME),
                                          QStringLiteral("Video Signal Width"));
                                 QListWidget* list = List(dialog);
                                 QCOMPARE(list->count(), 2);
                                 QCOMPARE(list->item(1)->text(), QStringLiteral("twelve bits"));
                                 QCOMPARE(list->currentRow(), 0);
                                 QVERIFY(!quillon::GetDlgItem(dialog, CBoardValueDlg::IDC_DEFAULT)->isHidden());
                                 list->setCurrentRow(1);
                                 if (ending == "ok") Click(dialog, IDOK);
                                 else if (ending == "default") Click(dialog, CBoardValueDlg::IDC_DEFAULT);
                                 else Close(dialog);
                             }});
        // The load runs both dialogs and succeeds whichever way the second one ends.
        QCOMPARE(CDcfReader(run.engine).LoadText("test.dcf", dcf), ST_OK);
        QVERIFY(script.Done());
        QCOMPARE(run.engine.FindMember("VDC_WD12")->value, twelveBits);
    }

    void batchModeTakesTheHeadlessAnswers()
    {
        quillon::SetBatchMode(true);
        EngineRun run;
        // No answers are prepared, since the calls below have to return by themselves without
        // waiting for a dialog.
        DialogScript script({});
        // Both register questions get No without a user, so values edited by hand survive a batch
        // run.
        QCOMPARE(run.ui.AskOverwriteRegisters(), RegOverwriteAnswer::No);
        QCOMPARE(run.ui.ConfirmRegisterOverwrite("REG_CONTROL"), RegConfirmAnswer::No);
        BoardValueRequest request;
        request.texts = {"a", "b"};
        // The default is the second line, so an answer of 1 cannot be confused with simply taking
        // the first.
        request.defaultLine = 1;
        QCOMPARE(run.ui.ChooseBoardValue(request), 1);
        QCoreApplication::processEvents();
        QCOMPARE(script.Answered(), 0);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Built after the application and destroyed before it, so the bridge is there for every test;
    // QTEST_MAIN would leave no place to create it.
    quillon::GuiBridge bridge;
    EngineDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EngineDialogsTest.moc"
