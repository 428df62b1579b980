// Systems: labels and tree rows, the active-system combo, what freeing and
// deleting a system leaves, documents, buffers, interpreter macros, the
// temporary DCF.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "SystemTestSupport.h"
#include "app/core/System.h"
#include "app/core/SystemTreeModel.h"
#include "app/core/UIDriver.h"
#include "platform/Profile.h"

using apptest::FakeDcfDocument;
using apptest::FakeDocument;
using apptest::FakeImageDocument;
using apptest::ProgramFolder;
using apptest::ManagerRun;
using apptest::ScopedEnv;

namespace {

// A run with the HAL plug-in and up to eight devices per driver. No device is allocated
// beforehand; tests ask Allocated for the ones they need.
struct Systems : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        folder.AddPlugIn("OVAHAL.so", {"name=HAL", "driver=qorhal.so", "type=17", "mode=1", "dcf=rs170.dcf"});
        Restart(8);
    }
    // A fresh run over a fresh profile, with that many devices per driver.
    void Restart(int32_t maximumSystems)
    {
        // The old run ends before the profile is reset, so nothing it stores while ending can land
        // in the fresh profile.
        run.reset();
        quillon::ResetApplicationProfileForTests();
        WriteProfileInt("Settings", "Maximum Number Of Systems", maximumSystems);
        run = std::make_unique<ManagerRun>(folder.Path());
        run->manager->LoadDrivers(false);
        // The driver belongs to the manager, so this pointer must be renewed with each run.
        // Systems obtained before a Restart are gone too.
        hal = run->Driver("HAL");
    }
    void TearDown() override
    {
        run.reset();
        CleanState::TearDown();
    }
    // May be called repeatedly for one device, since an allocated system is returned as it is. The
    // device must be listed, so it has to lie below the maximum given to Restart.
    CSystem& Allocated(int32_t device)
    {
        CSystem* system = hal->FindSystem(device);
        if (!system->IsAllocated()) system->AllocSystem(0, device, nullptr);
        return *system;
    }

    // Eleven devices are offered so that the profile's maximum is what limits the list: Restart(3)
    // shows devices 0 to 2, and Restart(11) reaches device 10.
    ScopedEnv devices{"QOR_SIM_DEVICES_HAL", "11"};
    ProgramFolder folder;
    std::unique_ptr<ManagerRun> run;
    CUIDriver* hal = nullptr;
};

struct Row {
    std::string text;
    int32_t image;
    int level;
    bool operator==(const Row& other) const { return text == other.text && image == other.image && level == other.level; }
};

// Lets a failed comparison print the rows as text instead of raw bytes. It stands in the same
// namespace as Row, where the test library's lookup finds it.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.text << ", " << row.image << ", " << row.level << "}";
}

// Puts each parent before its children, the order in which an expanded tree is read. On the way it
// checks the rule that a row's selected image is its plain image plus one.
void Flatten(const std::vector<std::unique_ptr<SystemTreeRow>>& rows, std::vector<Row>& out)
{
    for (const auto& row : rows) {
        out.push_back({row->text, row->image, CSystemTreeModel::Level(row.get())});
        EXPECT_EQ(row->selectedImage, row->image + 1);
        Flatten(row->children, out);
    }
}

}  // namespace

TEST_F(Systems, TheTreeListsEveryDriverWithItsSystemsSorted)
{
    Restart(3);
    // One allocated device among three makes the images differ: 8 for device 1, 6 for devices 0
    // and 2.
    Allocated(1);

    CSystemTreeModel tree;
    run->manager->FillSystemTree(tree);
    std::vector<Row> rows;
    Flatten(tree.Roots(), rows);
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"HAL", 0, 0},
                        {"HAL Device 0", 6, 1},
                        {"HAL Device 1", 8, 1},
                        {"HAL Device 2", 6, 1},
                        {"HAL Virtual Device", 8, 1},
                        {"HOST", 0, 0},
                        {"HOST Device ", 6, 1},  // the compensation system
                        {"HOST Virtual Device", 8, 1},
                        {"VGA", 0, 0},
                        {"VGA Device ", 6, 1},
                        {"VGA Virtual Device", 8, 1},
                    }));
    CSystem* virtualHal = hal->GetVirtualSystem();
    EXPECT_EQ(tree.Roots()[0]->system, virtualHal) << "the driver row carries its virtual system";
    // Two rows carry this system, the driver's and its own, so a search that stopped at the first
    // would return the wrong one.
    SystemTreeRow* own = tree.FindSystemRow(virtualHal);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text, "HAL Virtual Device") << "its own row, not the driver's";
    EXPECT_EQ(virtualHal->GetTreeLevel(), 1);

    virtualHal->RemoveFromTree(tree);
    EXPECT_EQ(tree.FindSystemRow(virtualHal), nullptr);
    // Four children less the virtual device leave devices 0, 1 and 2.
    EXPECT_EQ(tree.Roots()[0]->children.size(), 3u);
    EXPECT_EQ(tree.Roots()[0]->system, virtualHal) << "the driver row stays";
}

TEST_F(Systems, TheComboComparesLabelsExactly)
{
    Restart(11);
    // Device 10 goes in first on purpose. "HAL Device 1" is a prefix of its label, so a combo that
    // matched prefixes would take device 1 as present already and never add it.
    Allocated(10);
    Allocated(1);
    const std::vector<std::string> labels = run->combo.Labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "HAL Device 10"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "HAL Device 1"), labels.end())
        << "\"HAL Device 10\" does not stand for \"HAL Device 1\"";
    hal->FindSystem(10)->FreeSystem();
    EXPECT_FALSE(run->combo.HasRow("HAL Device 10"));
    EXPECT_TRUE(run->combo.HasRow("HAL Device 1"));
}

TEST_F(Systems, ADeletedSystemIsNeitherActiveNorPendingNorReferenced)
{
    CSystem& device1 = Allocated(1);
    run->manager->SetActiveSystem(&device1);
    FakeDcfDocument dcf("cam");
    FakeImageDocument image("image");
    ASSERT_EQ(device1.AttachDocument(dcf), &device1);
    ASSERT_EQ(device1.AttachDocument(image), &device1);
    // Makes the system pending as well as active, so the deletion has to clear both of the
    // manager's references.
    run->manager->SetPendingActiveSystem(&device1, true);

    // The reference device1 is dead from here on. The checks below go through the manager, the
    // combo, the documents and the registry.
    hal->DeleteSystem(&device1);
    CSystem* active = run->manager->GetActiveSystem();
    EXPECT_EQ(active, hal->GetVirtualSystem()) << "the next virtual or allocated system of the head driver";
    EXPECT_EQ(run->combo.selected, active);
    EXPECT_EQ(run->manager->GetPendingActiveSystem(), nullptr);
    EXPECT_EQ(dcf.attached, nullptr);
    EXPECT_EQ(image.attached, nullptr);
    EXPECT_FALSE(run->combo.HasRow("HAL Device 1"));
    CRegistry key;
    EXPECT_FALSE(key.Open("Systems List\\HAL\\0001")) << "its key is deleted";
}

TEST_F(Systems, FreeingTheActiveSystemMakesTheNextOneActive)
{
    CSystem& device1 = Allocated(1);
    run->manager->SetActiveSystem(&device1);
    FakeImageDocument image("image");
    device1.AttachDocument(image);
    // Freeing, unlike deleting, leaves the object listed, which is why device1 can still be asked
    // for its documents below.
    ASSERT_TRUE(device1.FreeSystem());
    EXPECT_EQ(run->manager->GetActiveSystem(), hal->GetVirtualSystem());
    EXPECT_EQ(run->combo.selected, hal->GetVirtualSystem());
    EXPECT_EQ(image.attached, nullptr) << "its buffers went with the system";
    EXPECT_TRUE(device1.GetImageDocuments().empty());
}

TEST_F(Systems, SettingASystemThatIsNotListedActiveDoesNothing)
{
    CSystem* before = run->manager->GetActiveSystem();
    // Built directly on the driver instead of being obtained from it, so it is in no list. The
    // manager must ignore it, and null likewise, and keep the active system.
    CSystem stray(*hal, 7, 0, false);
    run->manager->SetActiveSystem(&stray);
    run->manager->SetActiveSystem(nullptr);
    EXPECT_EQ(run->manager->GetActiveSystem(), before);
}

TEST_F(Systems, DocumentsLiveOnTheSystemTheyNeed)
{
    CSystem& device1 = Allocated(1);
    CSystem& vgaVirtual = *run->Driver("VGA")->GetVirtualSystem();
    FakeDcfDocument own("own");
    // The 17 is HAL's type and the 1 its device. Attaching therefore ends on device 1 although the
    // VGA virtual system was asked, and callers must use the returned system.
    own.owner = {false, 17, 1};
    EXPECT_EQ(vgaVirtual.AttachDocument(own), &device1) << "found through its board kind and device";
    EXPECT_EQ(own.attached, &device1);
    FakeDcfDocument stranger("stranger");
    // No loaded driver has type 99, so there is no system to attach to, and the document must be
    // left unattached.
    stranger.owner = {false, 99, 0};
    EXPECT_EQ(vgaVirtual.AttachDocument(stranger), nullptr);
    EXPECT_EQ(stranger.attached, nullptr);

    FakeDcfDocument second("second");
    device1.AttachDocument(second);
    // A newly attached document goes behind the existing ones; only MoveDocumentToFront changes
    // which is first.
    EXPECT_EQ(device1.GetFirstDcfDoc(), &own);
    device1.MoveDocumentToFront(second);
    EXPECT_EQ(device1.GetFirstDcfDoc(), &second);
    // Set before detaching, because the path is taken over as the default format at that moment.
    second.path = "/work/cams/second.dcf";
    device1.DetachDocument(second);
    EXPECT_EQ(device1.GetDefaultFormat(), "/work/cams/second.dcf") << "a closed DCF with a path is the default format";
    EXPECT_EQ(second.attached, nullptr);

    // Moving a document takes it off the system it lived on.
    CSystem& device2 = Allocated(2);
    // These values let the document live on the system that is asked, whereas the earlier ones
    // would have sent it back to device 1.
    own.owner = {true, 0, -1};
    device2.AttachDocument(own);
    EXPECT_TRUE(device1.GetDcfDocuments().empty());
    EXPECT_EQ(device2.GetFirstDcfDoc(), &own);
}

TEST_F(Systems, ClosingTheDocumentsOfASystemAsksFirst)
{
    CSystem& device1 = Allocated(1);
    FakeImageDocument first("first");
    FakeImageDocument second("second");
    device1.AttachDocument(first);
    device1.AttachDocument(second);
    run->ui.Answer(IDNO);
    EXPECT_FALSE(device1.CloseDocumentsPrompt(true, 1112));
    EXPECT_EQ(first.closed + second.closed, 0);
    ASSERT_EQ(run->ui.Boxes().size(), 1u);
    EXPECT_EQ(run->ui.Boxes()[0].buttons, quillon::BoxButtons::YesNo);
    EXPECT_EQ(run->ui.Boxes()[0].helpId, 1112u);

    // The second document closes before the first one's prompt is cancelled. A false result
    // therefore does not mean that nothing was closed, and the next call finds only the first
    // document left.
    first.saveAnswer = false;
    run->ui.Answer(IDYES);
    EXPECT_FALSE(device1.CloseDocumentsPrompt(true, 1112)) << "a cancelled save prompt stops";
    EXPECT_EQ(second.closed, 1) << "from the tail of the list";
    EXPECT_EQ(first.closed, 0);
    first.saveAnswer = true;
    run->ui.Answer(IDYES);
    EXPECT_TRUE(device1.CloseDocumentsPrompt(true, 1112));
    EXPECT_TRUE(device1.GetImageDocuments().empty());
    // With no documents left the call succeeds without a question, so no answer is prepared.
    EXPECT_TRUE(device1.CloseDocumentsPrompt(false, 1113)) << "nothing to ask";
}

TEST_F(Systems, BuffersAVirtualDeviceCannotHoldGoToTheVgaCompensationSystem)
{
    CSystem& virtualHal = *hal->GetVirtualSystem();
    CSystem& vgaCompensation = *run->manager->GetVgaCompensationSystem();
    // The grab attribute is requested on purpose, to see it removed when the buffer moves to the
    // compensation system.
    const QID buffer = virtualHal.AllocBuffer(64, 32, 1, 8, 0, Q_IMAGE + Q_GRAB + Q_PROC + Q_DISP);
    ASSERT_NE(buffer, 0u);
    EXPECT_EQ(QbufInquire(buffer, Q_OWNER_SYSTEM, nullptr), static_cast<int32_t>(vgaCompensation.GetSystemId()));
    EXPECT_EQ(QbufInquire(buffer, Q_ATTRIBUTE, nullptr) & Q_GRAB, 0) << "without the grab attribute";
    EXPECT_EQ(virtualHal.AllocBuffer(64, 32, 1, 8, 0, Q_LUT), 0u) << "only images are compensated";

    // The setting counts at each allocation, so switching it off takes effect without a restart,
    // and the virtual device then returns 0.
    run->manager->SetSetting(Setting::VgaCompensation, 0);
    EXPECT_EQ(virtualHal.AllocBuffer(64, 32, 1, 8, 0, Q_IMAGE + Q_PROC), 0u);
    CSystem& device1 = Allocated(1);
    // An allocated device holds the buffer itself, grab attribute included, even with compensation
    // off.
    const QID own = device1.AllocBuffer(64, 32, 1, 8, 0, Q_IMAGE + Q_GRAB + Q_PROC);
    EXPECT_EQ(QbufInquire(own, Q_OWNER_SYSTEM, nullptr), static_cast<int32_t>(device1.GetSystemId()));
    EXPECT_TRUE(run->ui.Boxes().empty()) << "failed allocations are left to the caller";
}

TEST_F(Systems, NewImagesTakeTheFormatOfTheSystemsDcf)
{
    CSystem& device1 = Allocated(1);
    ImageFormat format;
    EXPECT_EQ(device1.GetDefaultImageFormat(true, format), 0) << "no live source";
    FakeDcfDocument dcf("cam");
    // The colour flag of the 16-bit DCF is carried into three bands, and 1024 by 768 is taken over
    // unchanged. The last two numbers expected below, 0 and 56, equal the defaults of the Default
    // Type and Default Attribute settings.
    dcf.imageFormat = {1024, 768, 16, false, false};
    device1.AttachDocument(dcf);
    EXPECT_EQ(device1.GetDefaultImageFormat(true, format), 1);
    EXPECT_EQ(format, (ImageFormat{1024, 768, 3, 16, 0, 56})) << "bands from the colour, depth from the board";
    // Passing false ignores the attached DCF and fills in the factory format, overwriting what the
    // previous call left in format.
    EXPECT_EQ(device1.GetDefaultImageFormat(false, format), 0);
    EXPECT_EQ(format, CSystemManager::GetFactoryImageFormat());
}

TEST_F(Systems, TheInterpreterNamesTheSystemsObjects)
{
    auto interpreter = std::make_unique<apptest::RecordingInterpreter>();
    // Taken before the pointer is moved, because the manager owns the interpreter afterwards. It
    // stays usable as long as the manager keeps that interpreter.
    apptest::RecordingInterpreter& macros = *interpreter;
    interpreter->started = true;
    run->manager->SetInterpreter(std::move(interpreter));
    // Allocated only after the interpreter is in place, so that the allocation defines the macros.
    CSystem& device1 = Allocated(1);
    EXPECT_EQ(macros.macros["HALSYS_1"], std::to_string(device1.GetSystemId()));
    EXPECT_EQ(macros.macros["HALDISP_1"], std::to_string(device1.GetDisplayId()));
    EXPECT_EQ(macros.macros["HALDIG_1"], "0");
    run->manager->SetActiveSystem(&device1);
    // The active macros hold the name of another macro, not an identifier, so they lead to the
    // value through one more step.
    EXPECT_EQ(macros.macros["ACTSYS"], "HALSYS_1");
    EXPECT_EQ(macros.macros["ACTDISP"], "HALDISP_1");
    EXPECT_EQ(macros.macros["ACTDIG"], "HALDIG_1");
    run->manager->SetActiveSystem(hal->GetVirtualSystem());
    EXPECT_EQ(macros.macros["ACTSYS"], "VGASYS_8") << "the virtual device names the VGA compensation system's";
    EXPECT_EQ(macros.macros["ACTDIG"], "0");
    device1.FreeSystem();
    // Counted rather than indexed, because indexing a map with a missing key would insert it.
    EXPECT_EQ(macros.macros.count("HALSYS_1"), 0u);
    EXPECT_EQ(macros.macros.count("HALDIG_1"), 0u);
}

TEST_F(Systems, TheTemporaryDcfLivesInAPrivateFolder)
{
    apptest::TempDir tmp;
    // Set before the path is first asked for, since the folder is created once and then reused for
    // the whole run.
    ScopedEnv tmpdir("TMPDIR", tmp.Path().string());
    const std::filesystem::path dcf = run->manager->GetTemporaryDcfPath();
    EXPECT_EQ(dcf.filename(), "DCF.$$$");
    // Two steps up leads to the temporary folder, so exactly one folder of the manager's own lies
    // between it and the file.
    EXPECT_EQ(dcf.parent_path().parent_path(), tmp.Path());
    struct stat info {};
    ASSERT_EQ(stat(dcf.parent_path().c_str(), &info), 0);
    // The mask drops the file type bits. What remains must be full access for the owner and none
    // for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(run->manager->GetTemporaryDcfPath(), dcf) << "one folder for the run";
    // Puts a file in the folder, so its removal at the end of the run has to cope with contents.
    std::ofstream(dcf) << "[REG_DIGIT]\n";
    run->End();
    EXPECT_FALSE(std::filesystem::exists(dcf.parent_path())) << "removed with the manager";
}
