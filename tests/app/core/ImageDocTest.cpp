// The image document: new images, its file roads (each format, damaged
// files, failed saves), the child area, undo, the clipboard's bitmaps, the
// interpreter macros, the buffer-modified notice and the not-responding
// guard.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ImageTestSupport.h"
#include "app/core/ImageDibLayout.h"
#include "app/core/System.h"

using apptest::ImageAppRun;

namespace {

namespace fs = std::filesystem;

// Checks the image document inside a running application with fake windows, dialogs, clipboard and
// interpreter. NewImage makes a document and Fill writes a computed pattern into its library
// buffer; Pixels reads a buffer back, so tests can compare whole images after a save, paste, undo
// or reload. Writes to a buffer reach the document as notices on the GUI queue, so a test calls
// ServeGui before it relies on the modified flag or on view updates. Message boxes gather in the
// fake UI until TakeBoxes empties it, which is why tests often call it just before the step they
// watch. TearDown ends the application before the base class cleans up.
struct Images : apptest::CleanState {
    void SetUp() override
    {
        CleanState::SetUp();
        run = std::make_unique<ImageAppRun>();
        ASSERT_TRUE(run->started);
        ASSERT_TRUE(run->Active());
    }
    void TearDown() override
    {
        run.reset();
        CleanState::TearDown();
    }
    // A new image of that format, filled with the pattern of Sample.
    CImageDoc* NewImage(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits, bool filled = true)
    {
        // Null when the application refused the image; the null is passed on, so a test can check
        // the refusal.
        CImageDoc* image = run->NewImage(sizeX, sizeY, bands, bits);
        if (image && filled) Fill(*image);
        return image;
    }
    // The value is different for neighbouring columns, rows and bands, so shifted or swapped data
    // shows. At x 1, y 1, band 2 with 8 bits it is 7 + 13 + 100 = 120; deeper images add x * 311,
    // giving 431, so that the upper byte is used as well.
    static uint32_t Sample(int32_t x, int32_t y, int32_t band, int32_t bits)
    {
        // Computed in 64 bits because a 32-bit image needs a shift by 32, which a 32-bit value
        // does not allow.
        const uint64_t mask = (uint64_t{1} << bits) - 1;
        return static_cast<uint32_t>((x * 7 + y * 13 + band * 50 + (bits > 8 ? x * 311 : 0)) & mask);
    }
    // Lays the samples out plane by plane: the whole of band 0 from the top row down, then band 1
    // and so on, without row padding. A 37 by 21 image with 3 bands of two-byte samples takes 37 *
    // 21 * 3 * 2 = 4662 bytes.
    static std::vector<uint8_t> Planar(int32_t sizeX, int32_t sizeY, int32_t bands, int32_t bits)
    {
        const int32_t bytes = SampleBytes(bits);
        std::vector<uint8_t> data(static_cast<size_t>(sizeX) * sizeY * bands * bytes);
        size_t at = 0;
        for (int32_t band = 0; band < bands; ++band)
            for (int32_t y = 0; y < sizeY; ++y)
                for (int32_t x = 0; x < sizeX; ++x, at += bytes) {
                    const uint32_t value = Sample(x, y, band, bits);
                    // Copies the first bytes of the 32-bit value, which are its low ones on a
                    // little-endian machine.
                    std::memcpy(&data[at], &value, bytes);
                }
        return data;
    }
    static void Fill(CImageDoc& image)
    {
        int32_t sizeX = 0;
        int32_t sizeY = 0;
        image.GetImageSize(sizeX, sizeY);
        const auto data = Planar(sizeX, sizeY, image.GetBandCount(), image.GetBitDepth());
        // Goes through the library like any other write, so it also makes an undo copy and raises
        // the modified notice.
        QbufPut2d(image.GetImageBuffer(), 0, 0, sizeX, sizeY, data.data());
    }
    static std::vector<uint8_t> Pixels(QID buffer)
    {
        // The size and depth come from the buffer itself and not from a document. Two results can
        // be compared byte by byte when their buffers have the same format.
        const int32_t sizeX = QbufInquire(buffer, Q_SIZE_X, nullptr);
        const int32_t sizeY = QbufInquire(buffer, Q_SIZE_Y, nullptr);
        const int32_t bands = QbufInquire(buffer, Q_SIZE_BAND, nullptr);
        std::vector<uint8_t> data(static_cast<size_t>(sizeX) * sizeY * bands * SampleBytes(QbufInquire(buffer, Q_SIZE_BIT, nullptr)));
        QbufGet2d(buffer, 0, 0, sizeX, sizeY, data.data());
        return data;
    }
    fs::path File(const std::string& name) const { return temp.Path() / name; }
    static int32_t FormatOf(const fs::path& file)
    {
        // Keeps -1 when the library does not fill in a format. The answer comes from the file on
        // disk, not from the document's own idea of it.
        int32_t format = -1;
        QbufDiskInquire(file.c_str(), Q_FILE_FORMAT, &format);
        return format;
    }
    static std::string Read(const fs::path& file) { return apptest::ReadText(file); }
    // The texts of the boxes since the last call.
    std::vector<std::string> TakeBoxes()
    {
        std::vector<std::string> texts = run->BoxTexts();
        run->ui.systemUi.ClearBoxes();
        return texts;
    }

    std::unique_ptr<ImageAppRun> run;
    apptest::TempDir temp;
};

// New images ------------------------------------------------------------------------

TEST_F(Images, ANewImageHasTheProposedFormatOnTheActiveSystemClearedWithItsMacros)
{
    CImageDoc* image = NewImage(64, 48, 3, 16, false);
    ASSERT_TRUE(image);
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    image->GetImageSize(sizeX, sizeY);
    EXPECT_EQ(sizeX, 64);
    EXPECT_EQ(sizeY, 48);
    EXPECT_EQ(image->GetBandCount(), 3);
    EXPECT_EQ(image->GetBitDepth(), 16);
    EXPECT_EQ(image->GetFileFormat(), Q_QIM);
    EXPECT_EQ(image->GetAttribute() & (Q_IMAGE | Q_GRAB | Q_DISP | Q_PROC), Q_IMAGE | Q_GRAB | Q_DISP | Q_PROC);
    EXPECT_EQ(image->GetAttachedSystem(), run->Active());
    EXPECT_EQ(image->GetTitle(), "Image1");
    EXPECT_FALSE(image->IsModified());
    const std::string id = std::to_string(image->GetImageBuffer());
    // A reference to the live map. Reading a missing name with [] would insert an empty entry, so
    // tests check absence with count.
    auto& macros = run->ui.imageInterpreter->macros;
    EXPECT_EQ(macros["Image1"], id);
    EXPECT_EQ(macros["Image1CH"], id) << "without a child area the child macro names the image";

    // The second image clears what a first one left in the library's memory.
    image->OnCloseDocument();
    // Both macros leave with the document, so no script can reach a freed buffer by its name.
    EXPECT_EQ(macros.count("Image1"), 0u);
    EXPECT_EQ(macros.count("Image1CH"), 0u);
    CImageDoc* second = NewImage(64, 48, 3, 16, false);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetPixel(10, 10, Q_GREEN), 0u) << "a new image starts cleared";
}

TEST_F(Images, AnImageTheBoardCannotHoldIsMadeOnTheVgaSystemOrRefused)
{
    // The board holds up to 16 bits; the VGA compensation system takes it
    // (without the grab attribute) and the document moves there.
    CImageDoc* deep = NewImage(32, 32, 1, 32);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->GetAttachedSystem(), run->Manager().GetVgaCompensationSystem());
    // The grab attribute is missing because the buffer is no longer on the board that grabs.
    EXPECT_EQ(deep->GetAttribute() & Q_GRAB, 0);

    TakeBoxes();
    EXPECT_FALSE(NewImage(40000, 10, 1, 8)) << "no system holds it";
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Cannot create the image.\nImage buffer cannot be allocated.", 0), 0u) << boxes[0];
}

// Files ----------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    int32_t bands;
    int32_t bits;
    int32_t format;
    // False for lossy JPEG, where format, bands and depth must survive but the pixels may differ.
    bool exact;
};

TEST_F(Images, EveryFormatIsSavedAndOpenedThroughTheLibrary)
{
    const FormatCase cases[] = {
        {"grey16.qim", 1, 16, Q_QIM, true},  {"colour.qim", 3, 8, Q_QIM, true},  {"grey16.tif", 1, 16, Q_TIFF, true},
        {"colour.TIF", 3, 16, Q_TIFF, true}, {"grey.bmp", 1, 8, Q_BMP, true},    {"colour.bmp", 3, 8, Q_BMP, true},
        {"grey.jpg", 1, 8, Q_JPEG_LOSSY, false}, {"colour.jpeg", 3, 8, Q_JPEG_LOSSY, false},
    };
    for (const FormatCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The odd width makes rows that need padding in a file: in a BMP, 37 grey bytes are filled
        // up to 40 and 111 colour bytes to 112. Padding that is mishandled slants the picture and
        // fails the comparison.
        CImageDoc* image = NewImage(37, 21, row.bands, row.bits);
        ASSERT_TRUE(image);
        const fs::path file = File(row.name);
        ASSERT_TRUE(image->DoSave(file.string(), true));
        EXPECT_EQ(FormatOf(file), row.format);
        EXPECT_EQ(image->GetFileFormat(), row.format);
        EXPECT_EQ(image->GetPathName(), file.string());
        EXPECT_FALSE(image->IsModified());

        CImageDoc* opened = run->Open(file.string());
        ASSERT_TRUE(opened);
        // The saved document is still open under the same path, and opening the file does not just
        // bring it to the front.
        EXPECT_NE(opened, image) << "opened as a document of its own";
        EXPECT_EQ(opened->GetFileFormat(), row.format);
        EXPECT_EQ(opened->GetBandCount(), row.bands);
        EXPECT_EQ(opened->GetBitDepth(), row.bits);
        EXPECT_NE(opened->GetAttribute() & Q_DISP, 0) << "an opened image is for display";
        if (row.exact) {
            EXPECT_EQ(Pixels(opened->GetImageBuffer()), Pixels(image->GetImageBuffer()));
        }
        EXPECT_FALSE(opened->IsModified());
        opened->OnCloseDocument();
        image->OnCloseDocument();
    }
    EXPECT_TRUE(run->BoxTexts().empty());
}

TEST_F(Images, TheFileNameChoosesTheSavedFormat)
{
    // A folder with ".jpg" in its name, to show that the extension is looked for in the file name
    // alone.
    fs::create_directory(File("shots.jpg.d"));
    CImageDoc* image = NewImage(16, 16, 1, 8);
    ASSERT_TRUE(image);
    struct Case {
        std::string name;
        int32_t format;
    };
    // The order of the rows matters, since a name without a known extension keeps the format of
    // the save before it: "shots.jpg.d/frame" is a BMP because of "upper.BMP", and "again.dat" a
    // TIFF because of "frame.tif".
    const Case cases[] = {
        {"plain", Q_QIM},               // a new image: the library's own format
        {"double.tif.bmp", Q_BMP},      // the last extension of the list that the name holds
        {"upper.BMP", Q_BMP},
        {"shots.jpg.d/frame", Q_BMP},   // a folder's name counts for nothing: the format stays
        {"shots.jpg.d/frame.tif", Q_TIFF},
        {"again.dat", Q_TIFF},          // no known extension: the format of the last save
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(image->DoSave(File(row.name).string(), true));
        EXPECT_EQ(FormatOf(File(row.name)), row.format);
    }
    // An opened TIFF saved without a known extension stays a TIFF.
    CImageDoc* tiff = run->Open(File("shots.jpg.d/frame.tif").string());
    ASSERT_TRUE(tiff);
    ASSERT_TRUE(tiff->DoSave(File("copy.img").string(), true));
    EXPECT_EQ(FormatOf(File("copy.img")), Q_TIFF);
}

TEST_F(Images, ARawFileIsRefusedWhenOpenedButImportedIntoAnImage)
{
    CImageDoc* image = NewImage(37, 21, 1, 8);
    ASSERT_TRUE(image);
    const fs::path raw = File("samples.raw");
    ASSERT_TRUE(image->DoSave(raw.string(), true));
    // 777 bytes are the bare 8-bit samples. There is no header to read a size or depth from, which
    // is why opening is refused and import needs an image of the right format.
    EXPECT_EQ(fs::file_size(raw), 37u * 21u);
    const auto pixels = Pixels(image->GetImageBuffer());

    TakeBoxes();
    EXPECT_FALSE(run->Open(raw.string()));
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Cannot open a RAW image.\nUse File/New and Image/Import menus instead."}));

    // Has the size and depth of the saved image, because the raw bytes are read into the buffer as
    // it is.
    CImageDoc* target = NewImage(37, 21, 1, 8);
    ASSERT_TRUE(target);
    QbufClear(target->GetImageBuffer(), 0);
    // Starts from an unmodified document, so that the check after the import means something.
    target->SetModifiedFlag(false);
    // Stands for the file the user picks; an empty name is a cancelled prompt.
    run->ui.filePrompt.next = raw.string();
    target->OnImport();
    EXPECT_EQ(run->ui.filePrompt.titles.back(), "Import Image file");
    EXPECT_EQ(Pixels(target->GetImageBuffer()), pixels);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(target->IsModified()) << "the import wrote the buffer";

    // Cancelled: nothing happens.
    run->ui.filePrompt.next.clear();
    QbufClear(target->GetImageBuffer(), 9);
    target->OnImport();
    // The 9 written just before is still there, so a cancelled import does not touch the buffer.
    EXPECT_EQ(target->GetPixel(0, 0, Q_RED), 9u);
}

TEST_F(Images, ADamagedFileIsRefusedWithItsMessageAndNothingIsLost)
{
    CImageDoc* image = NewImage(37, 21, 3, 8);
    ASSERT_TRUE(image);
    const fs::path good = File("good.tif");
    ASSERT_TRUE(image->DoSave(good.string(), true));
    const std::string whole = Read(good);
    const fs::path truncated = File("truncated.tif");
    // The first half still begins as a TIFF does, so it gets further into reading than the garbage
    // file, which fails at its start.
    std::ofstream(truncated, std::ios::binary) << whole.substr(0, whole.size() / 2);
    const fs::path garbage = File("garbage.tif");
    std::ofstream(garbage, std::ios::binary) << "this is no picture";

    const size_t documents = run->imageTemplate->GetDocuments().size();
    TakeBoxes();
    EXPECT_FALSE(run->Open(garbage.string()));
    auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].rfind("Cannot read the image.\n", 0), 0u) << "with the library's reason: " << boxes[0];
    EXPECT_FALSE(run->Open(truncated.string()));
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].rfind("Cannot read the image.\n", 0), 0u) << boxes[0];
    EXPECT_EQ(run->imageTemplate->GetDocuments().size(), documents) << "no document is left half made";

    // Reloading from a file that was damaged since keeps the image as it was.
    Fill(*image);
    // The modified flag follows from a queued notice, so the queue is served before the flag is
    // checked.
    run->ServeGui();
    ASSERT_TRUE(image->IsModified());
    const auto before = Pixels(image->GetImageBuffer());
    std::ofstream(good, std::ios::binary | std::ios::trunc) << whole.substr(0, 100);
    image->OnReload();
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Cannot read the image.", 0), 0u);
    // The failed read must not have written part of the picture into the buffer, and the document
    // must still count as modified, since its content is in no file.
    EXPECT_EQ(Pixels(image->GetImageBuffer()), before);
    EXPECT_TRUE(image->IsModified());

    // A sound file reloads and the document is as saved.
    std::ofstream(good, std::ios::binary | std::ios::trunc) << whole;
    QbufClear(image->GetImageBuffer(), 1);
    // Serves the notice of the clear now, so that it is not still waiting when the flag is checked
    // after the reload.
    run->ServeGui();
    image->OnReload();
    EXPECT_FALSE(image->IsModified());
    // The buffer was cleared to 1 above, so equal pixels prove that the file was really read
    // again.
    EXPECT_EQ(Pixels(image->GetImageBuffer()), before);
}

TEST_F(Images, AFailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    CImageDoc* image = NewImage(20, 10, 1, 8);
    ASSERT_TRUE(image);
    const fs::path file = File("keep.bmp");
    ASSERT_TRUE(image->DoSave(file.string(), true));
    const std::string saved = Read(file);
    QbufClear(image->GetImageBuffer(), 77);
    run->ServeGui();
    ASSERT_TRUE(image->IsModified());

    // Makes the library's export fail with a message of its own, which the box has to pass on to
    // the user.
    QFAULT fault{};
    fault.function = "QbufExport";
    fault.device = Q_DEFAULT;
    fault.message = "The disk is full.";
    QorFaultAdd(&fault);
    TakeBoxes();
    // One save over the document's own file and one under a new name; each must fail with one box.
    EXPECT_FALSE(image->DoSave(file.string(), true));
    EXPECT_FALSE(image->DoSave(File("other.bmp").string(), true));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].rfind("Cannot write the image.\n", 0), 0u);
    EXPECT_NE(boxes[0].find("The disk is full."), std::string::npos);
    // The old bytes are intact, so a failed write neither empties nor shortens the existing file.
    EXPECT_EQ(Read(file), saved);
    EXPECT_FALSE(fs::exists(File("other.bmp")));
    EXPECT_TRUE(image->IsModified());
    EXPECT_EQ(image->GetPathName(), file.string()) << "a failed Save As keeps the document's name";
    EXPECT_EQ(image->GetTitle(), "keep.bmp *");
}

TEST_F(Images, SaveIsOffWhileTheImageIsGrabbedOrUnmodified)
{
    CImageDoc* image = NewImage(20, 10, 1, 8);
    ASSERT_TRUE(image);
    // Asks the document, not the system, for the state of the Save command.
    auto saveState = [&] {
        CCmdUI ui(57603);
        ui.DoUpdate(*image);
        return ui.IsEnabled();
    };
    image->SetModifiedFlag(false);
    EXPECT_FALSE(saveState());
    image->SetModifiedFlag(true);
    EXPECT_TRUE(saveState());
    apptest::FakeDcfDocument dcf("cam");
    // 0x14 by 0xA is 20 by 10, the size of the image the grab writes into.
    dcf.dcf = "[REG_DIGIT]\nDIG_HACTIVE 0x14\nDIG_VACTIVE 0xA\n[EOF]\n";
    dcf.allocFlag = Q_MEMORY_DCF;
    run->Active()->AttachDocument(dcf);
    ASSERT_TRUE(run->Active()->StartGrab(GRAB_MODE_CONTINUOUS, &dcf, image));
    EXPECT_FALSE(saveState());
    // The title is built from the name, the grab suffix in brackets and the mark of a modified
    // document.
    EXPECT_EQ(image->GetTitle(), "Image1 (Grab using cam) *");
    // Halt Grab reaches the system from the main window while the image's
    // frame is the active one.
    auto haltEnabled = [&] {
        CCmdUI ui(ID_HALT_GRAB);
        ui.DoUpdate(*run->app);
        return ui.IsEnabled();
    };
    // The same grab is running in both checks; what changes between them is which frame is active,
    // and with it the document the command is judged by.
    EXPECT_FALSE(haltEnabled());
    run->ui.frames.active = run->ui.frames.FrameOf(*image);
    EXPECT_TRUE(haltEnabled());
    run->Active()->HaltGrab();
    EXPECT_TRUE(saveState());
    // The DCF document is local to this test and still attached, so it is released before it goes
    // out of scope.
    dcf.Release();
}

// The child area ---------------------------------------------------------------------

TEST_F(Images, TheChildAreaIsAChildBufferOfTheImage)
{
    CImageDoc* image = NewImage(40, 30, 1, 8);
    ASSERT_TRUE(image);
    auto& macros = run->ui.imageInterpreter->macros;
    EXPECT_EQ(image->GetChildRect(), (ImageRect{0, 0, 40, 30}));
    EXPECT_FALSE(image->HasChildArea());
    EXPECT_EQ(image->GetActiveBuffer(), image->GetImageBuffer());

    // Right and bottom lie just outside the area: {5, 6, 25, 16} is 20 wide and 10 high, which is
    // what GetChildArea returns below.
    ASSERT_TRUE(image->SetChildArea({5, 6, 25, 16}));
    const QID first = image->GetChildBuffer();
    EXPECT_EQ(image->GetChildRect(), (ImageRect{5, 6, 25, 16}));
    int32_t x = 0, y = 0, width = 0, height = 0;
    image->GetChildArea(&x, &y, &width, &height);
    EXPECT_EQ((std::vector<int32_t>{x, y, width, height}), (std::vector<int32_t>{5, 6, 20, 10}));
    // Null pointers are accepted for the values the caller does not want.
    image->GetChildArea(nullptr, nullptr, &width, nullptr);
    EXPECT_TRUE(image->HasChildArea());
    EXPECT_EQ(image->GetActiveBuffer(), first);
    EXPECT_EQ(macros["Image1CH"], std::to_string(first));
    run->Manager().SetSetting(Setting::ViewArea, 0);
    EXPECT_FALSE(image->HasChildArea()) << "\"View Area\" off";
    run->Manager().SetSetting(Setting::ViewArea, 1);

    // The replaced child stays allocated until the next change.
    ASSERT_TRUE(image->SetChildArea({0, 0, 40, 30}));
    EXPECT_FALSE(image->HasChildArea()) << "a child of the whole image is no child area";
    // The library reports the type of an object by its identifier: Q_IMAGE while the buffer is
    // allocated, 0 once it is freed. The replaced child lives through this one change, so code
    // that still holds its identifier does not meet a freed buffer at once.
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + static_cast<int32_t>(first), nullptr), Q_IMAGE);
    ASSERT_TRUE(image->SetChildArea({1, 1, 2, 2}));
    EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + static_cast<int32_t>(first), nullptr), 0);

    // A rectangle outside the image is refused and nothing changes.
    const QID current = image->GetChildBuffer();
    // Reaches to column 50 and row 40 of an image that is 40 by 30.
    EXPECT_FALSE(image->SetChildArea({30, 20, 50, 40}));
    EXPECT_EQ(image->GetChildBuffer(), current);
    EXPECT_EQ(image->GetChildRect(), (ImageRect{1, 1, 2, 2}));
    EXPECT_TRUE(run->BoxTexts().empty()) << "the caller reports a refusal";
}

TEST_F(Images, TheChildAreaDialogChangesTheAreaOrReportsTheLibrarysRefusal)
{
    CImageDoc* image = NewImage(40, 30, 1, 8);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->SetChildArea({2, 3, 12, 13}));
    auto& view = *run->ui.frames.FrameOf(*image)->views.front();
    // The later checks compare with this count, so a redraw that was not needed shows as well as
    // one that is missing.
    const int updates = view.updates;

    image->OnChildArea();  // cancelled
    EXPECT_EQ(run->imageUi.shownArea, (ImageRect{2, 3, 12, 13}));
    EXPECT_EQ(view.updates, updates);

    // The same rectangle as before: confirming it must not cause a redraw.
    run->imageUi.dialogAnswer = ImageRect{2, 3, 12, 13};  // OK without a change
    image->OnChildArea();
    EXPECT_EQ(view.updates, updates);

    // Right and bottom equal to the image size are still valid, because they are not part of the
    // area; 41, tried next, is one column too far.
    run->imageUi.dialogAnswer = ImageRect{10, 10, 40, 30};
    image->OnChildArea();
    EXPECT_EQ(image->GetChildRect(), (ImageRect{10, 10, 40, 30}));
    EXPECT_EQ(view.updates, updates + 1);

    run->imageUi.dialogAnswer = ImageRect{10, 10, 41, 30};
    TakeBoxes();
    image->OnChildArea();
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Cannot change the area position and size.", 0), 0u);
    EXPECT_EQ(image->GetChildRect(), (ImageRect{10, 10, 40, 30}));
}

// Undo ---------------------------------------------------------------------------------

TEST_F(Images, UndoRestoresTheImageBeforeTheLastLibraryWriteOnce)
{
    CImageDoc* image = NewImage(30, 20, 1, 8, false);
    ASSERT_TRUE(image);
    Fill(*image);
    // Uses up the copy made for the fill, so the checks below start with nothing to undo.
    image->OnEditUndo();
    auto undoEnabled = [&] {
        CCmdUI ui(ID_EDIT_UNDO);
        ui.DoUpdate(*image);
        return ui.IsEnabled();
    };
    EXPECT_FALSE(undoEnabled()) << "nothing was written since the last undo";
    const auto original = Pixels(image->GetImageBuffer());
    QbufClear(image->GetImageBuffer(), 200);
    // The queue is not served in between: undo is offered as soon as the library has written,
    // unlike the modified flag, which waits for the GUI thread.
    EXPECT_TRUE(undoEnabled());
    image->ExecuteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Pixels(image->GetImageBuffer()), original);
    EXPECT_FALSE(undoEnabled()) << "a second undo is off";

    // A write into the child area, from another thread (as the
    // interpreter's), is undone as well; the copy is of the whole image.
    ASSERT_TRUE(image->SetChildArea({0, 0, 10, 10}));
    // Joined at once, so the write is finished before the undo state is read.
    std::thread([child = image->GetChildBuffer()] { QbufClear(child, 5); }).join();
    ASSERT_TRUE(undoEnabled());
    EXPECT_EQ(image->GetPixel(1, 1, Q_RED), 5u);
    image->OnEditUndo();
    EXPECT_EQ(Pixels(image->GetImageBuffer()), original);
    EXPECT_TRUE(run->BoxTexts().empty());
}

// Clipboard -----------------------------------------------------------------------------

// A bitmap block: header, colour table, rows padded to 4 bytes; each
// pixel's bytes from pixel(x, y) (in the picture's top-down order).
std::vector<uint8_t> MakeDib(int32_t width, int32_t height, uint16_t bitCount, bool topDown,
                             const std::function<std::vector<uint8_t>(int32_t, int32_t)>& pixel, uint32_t colours = 0)
{
    QDIBHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A negative height marks rows stored from the top down; a positive one means the bottom row
    // comes first.
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biClrUsed = colours;
    // Pixels of 15 bits occupy 16 bits each, so the stride has to be computed with 16.
    const int32_t stored = bitCount == 15 ? 16 : bitCount;
    // Rounds the row up to whole groups of 32 bits: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 groups, so 16 bytes. Three pixels of 8 bits give one group, 4 bytes.
    const size_t stride = (static_cast<size_t>(width) * stored + 31) / 32 * 4;
    header.biSizeImage = static_cast<uint32_t>(stride * height);
    std::vector<uint8_t> dib(sizeof header);
    std::memcpy(dib.data(), &header, sizeof header);
    // Only 8-bit bitmaps get a colour table here; a colour count of 0 stands for the full 256
    // entries.
    const uint32_t entries = bitCount == 8 ? (colours ? colours : 256) : 0;
    // Entry i is the grey value i, so an index and the colour it names are the same number.
    for (uint32_t i = 0; i < entries; ++i) dib.insert(dib.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    for (int32_t row = 0; row < height; ++row) {
        // Turns the position in the block into the picture's own row: in a bottom-up bitmap of
        // height 4, the first stored row is y 3.
        const int32_t y = topDown ? row : height - 1 - row;
        std::vector<uint8_t> line;
        for (int32_t x = 0; x < width; ++x) {
            const auto bytes = pixel(x, y);
            line.insert(line.end(), bytes.begin(), bytes.end());
        }
        line.resize(stride, 0xEE);  // the padding must never be read as a pixel
        dib.insert(dib.end(), line.begin(), line.end());
    }
    return dib;
}

// Red changes with x alone, green with y alone and blue with both, so shifted rows, shifted
// columns and swapped channels each show. Up to the largest bitmap used, 50 by 40, the values stay
// below 256 and do not wrap.
uint8_t Red(int32_t x, int32_t y) { return uint8_t(10 + x * 3); }
uint8_t Green(int32_t x, int32_t y) { return uint8_t(20 + y * 5); }
uint8_t Blue(int32_t x, int32_t y) { return uint8_t(x + y); }

struct DibCase {
    const char* name;
    uint16_t bitCount;
    bool topDown;
    int32_t width;
    int32_t height;
};

TEST_F(Images, BitmapsOfEveryDepthAndStridePasteIntoTheTopLeftOfTheActiveBuffer)
{
    const DibCase cases[] = {
        {"24 bits, 5 wide (stride 16), bottom-up", 24, false, 5, 4}, {"24 bits, 7 wide, top-down", 24, true, 7, 3},
        {"32 bits, bottom-up", 32, false, 3, 5},                     {"16 bits (5-5-5), 3 wide (stride 8)", 16, false, 3, 2},
        {"15 bits, top-down", 15, true, 5, 3},                         {"8 bits, 3 wide (stride 4)", 8, false, 3, 6},
        {"larger than the image", 24, false, 50, 40},
    };
    for (const DibCase& row : cases) {
        SCOPED_TRACE(row.name);
        CImageDoc* image = NewImage(20, 12, 3, 8);
        ASSERT_TRUE(image);
        // Marks the pixels the paste leaves alone. Red in the bitmaps starts at 10, so a 1 found
        // there later cannot come from the bitmap.
        QbufClear(image->GetImageBuffer(), 1);
        // Gives one pixel's bytes as a bitmap stores them, blue first. For 8 bits the red value
        // serves as the index.
        auto colour = [&row](int32_t x, int32_t y) -> std::vector<uint8_t> {
            const uint8_t r = Red(x, y), g = Green(x, y), b = Blue(x, y);
            switch (row.bitCount) {
            case 8: return {r};
            case 15:
            case 16: {
                // Five bits for each channel, with red on top. Red 25 becomes 25 >> 3 = 3 and can
                // come back as 24 at best.
                const uint16_t word = uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
                return {uint8_t(word & 0xFF), uint8_t(word >> 8)};
            }
            case 24: return {b, g, r};
            default: return {b, g, r, 0};
            }
        };
        run->imageUi.SetClipboardDib(MakeDib(row.width, row.height, row.bitCount, row.topDown, colour));
        image->OnEditPaste();
        // A bitmap larger than the 20 by 12 image is cut at the right and at the bottom, a smaller
        // one leaves the rest untouched.
        const int32_t shownX = std::min(row.width, 20);
        const int32_t shownY = std::min(row.height, 12);
        for (int32_t y = 0; y < 12; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                const uint32_t red = image->GetPixel(x, y, Q_RED);
                const uint32_t blue = image->GetPixel(x, y, Q_BLUE);
                if (x >= shownX || y >= shownY) {
                    ASSERT_EQ(red, 1u) << x << "," << y << " lies outside the bitmap";
                    continue;
                }
                // The 15-bit and 16-bit forms lose the low three bits of each channel, so the
                // expected value is masked: 25 & 0xF8 = 24.
                const uint32_t mask = row.bitCount <= 16 && row.bitCount != 8 ? 0xF8 : 0xFF;
                if (row.bitCount == 8) {
                    ASSERT_EQ(blue, Red(x, y)) << x << "," << y << ": a grey bitmap gives every band its value";
                } else {
                    ASSERT_EQ(red, Red(x, y) & mask) << x << "," << y;
                    ASSERT_EQ(image->GetPixel(x, y, Q_GREEN), Green(x, y) & mask) << x << "," << y;
                    ASSERT_EQ(blue, Blue(x, y) & mask) << x << "," << y;
                }
            }
        }
        image->OnCloseDocument();
    }
    EXPECT_TRUE(run->BoxTexts().empty());
}

TEST_F(Images, APasteIntoTheChildAreaOfAGreyImageFillsOnlyTheChild)
{
    CImageDoc* image = NewImage(20, 12, 1, 8);
    ASSERT_TRUE(image);
    QbufClear(image->GetImageBuffer(), 1);
    ASSERT_TRUE(image->SetChildArea({4, 2, 8, 5}));
    // The bitmap is 6 by 6 and the child area 4 by 3, so the paste has to be cut. Its three
    // channels are equal, which makes the grey result 100.
    run->imageUi.SetClipboardDib(MakeDib(6, 6, 24, false, [](int32_t, int32_t) { return std::vector<uint8_t>{100, 100, 100}; }));
    image->OnEditPaste();
    EXPECT_EQ(image->GetPixel(4, 2, Q_RED), 100u);
    // The last pixel inside the child area; the next check looks at its right neighbour, the first
    // one outside.
    EXPECT_EQ(image->GetPixel(7, 4, Q_RED), 100u);
    EXPECT_EQ(image->GetPixel(8, 4, Q_RED), 1u);
    EXPECT_EQ(image->GetPixel(3, 2, Q_RED), 1u);
}

TEST_F(Images, UnsupportedOrBrokenBitmapsAreRefusedAndNothingIsPasted)
{
    CImageDoc* image = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(image);
    QbufClear(image->GetImageBuffer(), 3);
    auto grey = [](int32_t, int32_t) { return std::vector<uint8_t>{200}; };
    std::vector<uint8_t> compressed = MakeDib(4, 4, 24, false, [](int32_t, int32_t) { return std::vector<uint8_t>{9, 9, 9}; });
    // The block is patched at fixed offsets of the bitmap header: size, width and height take 4
    // bytes each and the planes 2, which puts the bit count at 14 and the compression at 16.
    compressed[16] = 1;  // biCompression
    std::vector<uint8_t> fourBits = MakeDib(8, 2, 24, false, [](int32_t, int32_t) { return std::vector<uint8_t>{9, 9, 9}; });
    fourBits[14] = 4;  // biBitCount
    std::vector<uint8_t> truncated = MakeDib(4, 4, 8, false, grey);
    // Rows of 4 bytes have no padding, so the missing byte is a real pixel.
    truncated.resize(truncated.size() - 1);
    std::vector<uint8_t> hugeHeader = MakeDib(4, 4, 8, false, grey);
    // The two low bytes make the header claim 65535 bytes, while the whole block has 40 + 1024 +
    // 16 = 1080. Trusting that size would put the pixels far behind the end of the data.
    hugeHeader[0] = 0xFF;
    hugeHeader[1] = 0xFF;
    // The last block is shorter than the header itself, so it has to be turned down before a field
    // is read.
    const std::vector<std::vector<uint8_t>> blocks = {compressed, fourBits, truncated, hugeHeader, {1, 2, 3}};
    for (const auto& block : blocks) {
        run->imageUi.SetClipboardDib(block);
        TakeBoxes();
        image->OnEditPaste();
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"The DIB format found on the clipboard is not currently supported."}));
        // The 3 from the clear is still there: a block is checked before anything is written.
        EXPECT_EQ(image->GetPixel(0, 0, Q_RED), 3u);
    }
    // A short colour table (16 entries) is where its header says it ends.
    run->imageUi.SetClipboardDib(MakeDib(4, 4, 8, false, grey, 16));
    image->OnEditPaste();
    // The pixels begin at 40 + 16 * 4 = 104. The value 200 lies beyond the 16 entries and is still
    // the result, so the index itself is taken as the grey value and the table is merely skipped.
    EXPECT_EQ(image->GetPixel(0, 0, Q_RED), 200u);
    EXPECT_EQ(image->GetPixel(3, 3, Q_RED), 200u);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Images, CopyGivesABottomUpBitmapOfTheActiveBufferAndCutClearsIt)
{
    CImageDoc* image = NewImage(7, 5, 3, 8);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->SetChildArea({1, 1, 6, 4}));
    image->OnEditCopy();
    ASSERT_TRUE(run->imageUi.hasDib);
    const std::vector<uint8_t> dib = run->imageUi.clipboard;
    DibLayout layout;
    // Reads the copied block back with the same function whose layout describes a bitmap's pixels,
    // so the copy must be well formed.
    ASSERT_TRUE(ReadDibLayout(dib, layout));
    EXPECT_EQ(layout.width, 5);
    EXPECT_EQ(layout.height, 3);
    EXPECT_EQ(layout.putFormat, Q_DIB + Q_PACKED + Q_BOTTOM_UP + Q_BGR24);
    // The last row of the block is the child's top row: blue, green, red.
    const size_t stride = 16;
    // Five pixels of 3 bytes are 15 bytes, padded to a stride of 16. In a bottom-up block of 3
    // rows the picture's top row is the third, two strides after the start of the pixels.
    const uint8_t* top = dib.data() + layout.pixelOffset + 2 * stride;
    EXPECT_EQ(top[0], Sample(1, 1, 2, 8));
    EXPECT_EQ(top[1], Sample(1, 1, 1, 8));
    EXPECT_EQ(top[2], Sample(1, 1, 0, 8));

    // Pasted into another image it gives the same pixels.
    CImageDoc* other = NewImage(5, 3, 3, 8);
    ASSERT_TRUE(other);
    QbufClear(other->GetImageBuffer(), 0);
    other->OnEditPaste();
    // The child area starts at (1, 1), so pixel (4, 2) of the copy is pixel (5, 3) of the source
    // image.
    for (int32_t band : {Q_RED, Q_GREEN, Q_BLUE})
        EXPECT_EQ(other->GetPixel(4, 2, band), image->GetPixel(5, 3, band));

    // A grey image's bitmap has its 256 grey entries.
    CImageDoc* grey = NewImage(3, 2, 1, 8);
    ASSERT_TRUE(grey);
    grey->OnEditCopy();
    ASSERT_TRUE(ReadDibLayout(run->imageUi.clipboard, layout));
    // The header of 40 bytes is followed by 256 entries of 4 bytes.
    EXPECT_EQ(layout.pixelOffset, 40u + 1024u);

    // Cut clears only the child area.
    image->OnEditCut();
    EXPECT_EQ(image->GetPixel(1, 1, Q_RED), 0u);
    EXPECT_EQ(image->GetPixel(5, 3, Q_BLUE), 0u);
    // This pixel and the next one lie outside {1, 1, 6, 4} at opposite corners, and they keep the
    // pattern.
    EXPECT_EQ(image->GetPixel(0, 0, Q_RED), Sample(0, 0, 0, 8));
    EXPECT_EQ(image->GetPixel(6, 4, Q_RED), Sample(6, 4, 0, 8));
    // The grey image's copy had replaced the clipboard since, so equal bytes show that Cut copied
    // the area again, and did so before it cleared it.
    EXPECT_EQ(run->imageUi.clipboard, dib);
}

TEST_F(Images, PasteIsOfferedOnlyWhenTheClipboardHoldsABitmap)
{
    CImageDoc* image = NewImage(4, 4, 1, 8);
    ASSERT_TRUE(image);
    auto pasteEnabled = [&] {
        CCmdUI ui(ID_EDIT_PASTE);
        ui.DoUpdate(*image);
        return ui.IsEnabled();
    };
    EXPECT_FALSE(pasteEnabled());
    // Copying fills the very clipboard that Paste looks at, so the command comes on without
    // another program's help.
    image->OnEditCopy();
    EXPECT_TRUE(pasteEnabled());
}

// Notices, macros, the guard -----------------------------------------------------------------

TEST_F(Images, AWriteFromAnyThreadMarksTheDocumentModifiedAndUpdatesItsViews)
{
    CImageDoc* image = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(image);
    auto& view = *run->ui.frames.FrameOf(*image)->views.front();
    // Delivers the notices left from making and filling the image, so that neither the flag nor
    // the count below is disturbed by them.
    run->ServeGui();
    image->SetModifiedFlag(false);
    const int updates = view.updates;
    // Twenty writes in a row, finished before the GUI thread looks, so their notices are waiting
    // together.
    std::thread([buffer = image->GetImageBuffer()] {
        for (int i = 0; i < 20; ++i) QbufClear(buffer, i);
    }).join();
    EXPECT_FALSE(image->IsModified()) << "the other thread only hands the notice over";
    run->ServeGui();
    EXPECT_TRUE(image->IsModified());
    EXPECT_GE(view.updates, updates + 1);
    EXPECT_LE(view.updates, updates + 2) << "the notices of one burst are handled together";

    // A notice that arrives after the document closed does nothing.
    const QID buffer = image->GetImageBuffer();
    // The writer has ended before the document closes, so its notice is already queued and gets
    // served when there is no document left to take it.
    std::thread([buffer] { QbufClear(buffer, 1); }).join();
    image->OnCloseDocument();
    run->ServeGui();
}

TEST_F(Images, TheMacrosNameTheActiveImageAndFollowItsName)
{
    CImageDoc* image = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(image);
    auto& macros = run->ui.imageInterpreter->macros;
    image->PublishMacros();
    EXPECT_EQ(macros["ACTIM"], "Image1");
    EXPECT_EQ(macros["ACTCH"], "Image1CH");
    EXPECT_EQ(macros["ACTIMDISP"], "Image1DISP");
    // The report is made of a number, the macro name and the path; a document that was not saved
    // yet has no path, which leaves the blank at the end.
    EXPECT_EQ(run->ui.imageInterpreter->reports.back(), "1300 Image1 ");
    ASSERT_TRUE(image->SetChildArea({1, 1, 3, 3}));
    image->PublishMacros();
    EXPECT_EQ(macros["Image1CH"], std::to_string(image->GetChildBuffer()));

    const fs::path file = File("shot.v2.tif");
    ASSERT_TRUE(image->DoSave(file.string(), true));
    EXPECT_EQ(image->GetMacroName(), "shot") << "the title up to its first '.'";
    // The macros under the old name are removed and not just joined by the new ones.
    EXPECT_EQ(macros.count("Image1"), 0u);
    EXPECT_EQ(macros.count("Image1CH"), 0u);
    EXPECT_EQ(macros["shot"], std::to_string(image->GetImageBuffer()));
    // The macros of the active image follow the new name by themselves; the test does not publish
    // them again after the save.
    EXPECT_EQ(macros["ACTIM"], "shot");
    EXPECT_EQ(run->ui.imageInterpreter->reports.back(), "1300 shot " + file.string());

    // Without the interpreter no macro is made.
    run->ui.imageInterpreter->started = false;
    CImageDoc* quiet = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(quiet);
    // The empty name is how the document remembers that it has no macros.
    EXPECT_TRUE(quiet->GetMacroName().empty());
    EXPECT_EQ(macros.count("Image2"), 0u);
}

TEST_F(Images, ANotRespondingSystemRefusesTheDocumentsWork)
{
    CImageDoc* image = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(image);
    // An unmodified document has nothing to save, so the flag is set to make the refusal below
    // depend on the system alone.
    image->SetModifiedFlag(true);
    CSystem* system = image->GetAttachedSystem();
    system->SetNotResponding(true);
    TakeBoxes();
    IDocFrame* frame = run->ui.frames.FrameOf(*image);
    EXPECT_FALSE(image->CanCloseFrame(*frame));
    EXPECT_FALSE(image->CanSave());
    // The active system is the one that does not respond, so making a further image is refused as
    // well.
    EXPECT_FALSE(run->NewImage());
    image->OnChildArea();
    image->OnEditCopy();
    EXPECT_FALSE(run->imageUi.hasDib);
    const std::string format =
        "The image document cannot %s at this time because its owner system is not responding to system requests.  "
        "Please try again later.  If the problem persists, you may have to exit Quillon.";
    std::vector<std::string> expected;
    // The verbs stand in the order of the calls above, one box for each call; a call that is moved
    // or added has to be matched here.
    for (const char* verb : {"be closed", "be saved", "be created", "change its child area", "copy to the clipboard"})
        expected.push_back(quillon::Format(format, verb));
    EXPECT_EQ(TakeBoxes(), expected);
    system->SetNotResponding(false);
    // The same call now succeeds, so the refusal came from the system's state and left no trace in
    // the document.
    EXPECT_TRUE(image->CanSave());
}

TEST_F(Images, ClosingReleasesTheViewsDisplaysAndEveryBuffer)
{
    CImageDoc* image = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->SetChildArea({1, 1, 3, 3}));
    // A second area leaves the replaced child allocated beside the current one, so the close
    // happens with several buffers in existence.
    ASSERT_TRUE(image->SetChildArea({2, 2, 4, 4}));
    QbufClear(image->GetImageBuffer(), 4);  // makes the undo buffer
    // The identifiers are noted now because the document must not be asked once it is closed.
    const QID buffers[] = {image->GetImageBuffer(), image->GetChildBuffer()};
    // A document can be found by its child buffer as well as by its image buffer.
    EXPECT_EQ(run->imageTemplate->FindImageDocByBuffer(buffers[1]), image);
    run->ui.journal.clear();
    image->OnCloseDocument();
    // The order counts: the view stops being live and becomes idle before it is released, so no
    // update can run on a display that is going away.
    EXPECT_EQ(run->ui.journal,
              (apptest::Journal{"CImageDispView not live", "CImageDispView idle", "CImageDispView released"}));
    // Type 0 means that the library no longer knows the identifier, so the buffer was freed and
    // not just forgotten by the document.
    for (QID buffer : buffers) EXPECT_EQ(QappInquire(Q_OBJECT_TYPE + static_cast<int32_t>(buffer), nullptr), 0);
    EXPECT_EQ(run->imageTemplate->FindImageDocByBuffer(buffers[0]), nullptr);
    EXPECT_TRUE(run->BoxTexts().empty());
}

TEST_F(Images, TheContextMenuAndThePreferencesGoToTheWindows)
{
    CImageDoc* image = NewImage(8, 8, 1, 8);
    ASSERT_TRUE(image);
    image->ShowContextMenu(30, 40);
    EXPECT_EQ(run->imageUi.menus, (std::vector<std::pair<int, int>>{{30, 40}}));
    // Drops what was recorded while the image was made and the menu shown, so the comparison sees
    // the preferences call alone.
    run->ui.calls.clear();
    image->ExecuteCommand(ID_IMAGE_PREFERENCES);
    EXPECT_EQ(run->ui.calls, (std::vector<std::string>{"preferences 4"}));
}

TEST_F(Images, TheImageTemplateTakesItsFileTypesOnAnySystem)
{
    CDocument* match = nullptr;
    // The path does not have to exist, since the match goes by the extension, in capitals or not.
    // Another extension such as .dcf is no refusal but a weaker answer, so a template that knows
    // the type better can win.
    EXPECT_EQ(run->imageTemplate->MatchDocType("/x/a.TIF", match), yesAttemptNative);
    EXPECT_EQ(run->imageTemplate->MatchDocType("/x/a.jpeg", match), yesAttemptNative);
    EXPECT_EQ(run->imageTemplate->MatchDocType("/x/a.dcf", match), yesAttemptForeign);
    EXPECT_TRUE(run->imageTemplate->IsAvailable(run->Active()));
    // Any system will do for images, but there has to be one.
    EXPECT_FALSE(run->imageTemplate->IsAvailable(nullptr));
    EXPECT_EQ(run->imageTemplate->GetViewEntries()[0].name, "Bitmap");
}

}  // namespace
