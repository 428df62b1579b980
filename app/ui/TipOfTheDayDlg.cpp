/*
 * Shows one tip at a time from a text file and remembers between runs how far the reading has
 * come. The constructor builds the controls, then opens the file, goes to the stored position and
 * reads a tip into m_strTip, which data exchange carries to the label. Next Tip reads on from
 * there, and the destructor stores the position. The stream's own file position is the only record
 * of progress while the dialog lives.
 */
#include "app/ui/TipOfTheDayDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <sys/stat.h>

#include <ctime>

#include "app/AppStrings.h"
#include "app/ui/AppResources.h"
#include "platform/Profile.h"
#include "platform/ProgramDir.h"
#include "platform/qt/MessageBox.h"

namespace {

constexpr uint32_t IDS_DID_YOU_KNOW = 32001;
constexpr uint32_t IDS_FILE_ABSENT = 32002;
constexpr uint32_t IDS_FILE_CORRUPT = 32003;
constexpr char kSection[] = "Tip";
constexpr char kTipsFile[] = "ovatips.txt";
constexpr size_t kLineBuffer = 1000;

// The picture area: white, the bitmap at its top left and "Did you know..."
// beside it.
class TipHeading : public QWidget {
public:
    explicit TipHeading(QWidget* parent) : QWidget(parent), m_bitmap(TipBitmap())
    {
        setMinimumSize(m_bitmap.width() + 220, m_bitmap.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(QPoint(0, 0), m_bitmap);
        QRect band(m_bitmap.width(), 0, width() - m_bitmap.width(), m_bitmap.height());
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(band, Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(AppString(IDS_DID_YOU_KNOW)));
    }

private:
    QImage m_bitmap;
};

// The file's modification time as local-time text of 24 characters, such
// as "Wed Jun 30 21:49:08 1993".
std::string ModificationText(std::FILE* file)
{
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) return {};
    std::tm local{};
    char text[32] = {};
    if (!localtime_r(&info.st_mtime, &local) || !asctime_r(&local, text)) return {};
    std::string stamp(text);
    // asctime_r ends its text with a newline, which must go before the stamp is stored and
    // compared.
    stamp.erase(stamp.find_last_not_of(" \t\r\n") + 1);
    return stamp;
}

// fgets keeps the line end, so an empty line arrives as a newline alone and is caught by its first
// character.
bool IsSkipped(const std::string& line)
{
    return line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\n' || line[0] == '\r' || line[0] == ';';
}

}  // namespace

// StartUp is stored inverted: 0, also the default, makes m_bStartup 1 and the box checked; other
// values make it 0.
CTipOfTheDayDlg::CTipOfTheDayDlg(QWidget* parent)
    : quillon::Dialog(IDD, parent), m_bStartup(GetProfileInt(kSection, "StartUp", 0) == 0 ? 1 : 0)
{
    setWindowTitle(tr("Tip of the Day"));
    auto* heading = quillon::BindControl(new TipHeading(this), IDC_PICTURE);
    auto* tip = quillon::BindControl(new QLabel(tr("Some String"), this), IDC_TIPSTRING);
    tip->setWordWrap(true);
    tip->setTextFormat(Qt::PlainText);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip->setMinimumHeight(80);
    tip->setAutoFillBackground(true);
    QPalette white = tip->palette();
    white.setColor(QPalette::Window, Qt::white);
    tip->setPalette(white);
    auto* startup = quillon::BindControl(new QCheckBox(tr("&Show Tips on StartUp"), this), IDC_STARTUP);
    auto* next = quillon::BindControl(new QPushButton(tr("&Next Tip"), this), IDC_NEXTTIP);
    auto* close = quillon::BindControl(new QPushButton(tr("&Close"), this), IDOK);
    close->setDefault(true);

    auto* frame = new QVBoxLayout;
    frame->setSpacing(0);
    frame->addWidget(heading);
    frame->addWidget(tip);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startup);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frame);
    layout->addLayout(buttons);

    OpenTips();
}

CTipOfTheDayDlg::~CTipOfTheDayDlg()
{
    if (!m_pStream) return;
    // The last read left the position behind the tip shown, so the next run goes on with the one
    // after it. A position that doesn't fit 32 bits is not stored, and the old value stays.
    long position = std::ftell(m_pStream);
    if (position >= 0 && position <= INT32_MAX) WriteProfileInt(kSection, "FilePos", static_cast<int32_t>(position));
    std::fclose(m_pStream);
}

void CTipOfTheDayDlg::OpenTips()
{
    int32_t position = GetProfileInt(kSection, "FilePos", 0);
    std::filesystem::path path = quillon::FindProgramFile(kTipsFile);
    m_pStream = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!m_pStream) {
        m_strTip = AppString(IDS_FILE_ABSENT);
        return;
    }
    std::string stamp = ModificationText(m_pStream);
    // The stamps are compared for equality only, so a file replaced by an older one also counts as
    // changed.
    if (stamp != GetProfileString(kSection, "TimeStamp", "")) {
        WriteProfileString(kSection, "TimeStamp", stamp);
        position = 0;
    }
    if (std::fseek(m_pStream, position, SEEK_SET) != 0) {
        ShowTroubleReading();
        return;
    }
    GetNextTipString(m_strTip);
}

// The first line after the current position that is not skipped; at the end
// of the file the reading goes on from its start, once.
void CTipOfTheDayDlg::GetNextTipString(std::string& next)
{
    // Allows one return to the start. Behind the last tip the first read fails, the file is
    // rewound and its first tip is taken; a file of skipped lines alone fails twice and leaves
    // next empty.
    bool wrapped = false;
    std::string line;
    for (;;) {
        if (ReadLine(line)) {
            if (IsSkipped(line)) continue;
            next = line;
            return;
        }
        next.clear();
        if (wrapped) return;  // no tip in the whole file
        if (std::fseek(m_pStream, 0, SEEK_SET) != 0) {
            ShowTroubleReading();
            return;
        }
        wrapped = true;
    }
}

bool CTipOfTheDayDlg::ReadLine(std::string& line)
{
    // A longer line comes in pieces: of 1500 characters this read takes 999, and the next takes
    // the other 501 with the line end as a line of their own.
    char buffer[kLineBuffer];
    if (!std::fgets(buffer, sizeof buffer, m_pStream)) return false;
    line = buffer;
    size_t stop = line.find('\x1a');
    if (stop != std::string::npos) {
        line.erase(stop);
        // Text before the Ctrl-Z still counts as a line; moving to the end makes the next read
        // fail, so nothing behind the mark is read.
        std::fseek(m_pStream, 0, SEEK_END);
        if (line.empty()) return false;
    }
    // Drops the carriage return only: "abc\r\n" becomes "abc\n".
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.erase(line.size() - 2, 1);
    return true;
}

void CTipOfTheDayDlg::ShowTroubleReading()
{
    quillon::MessageBox(AppString(IDS_FILE_CORRUPT), {}, quillon::BoxButtons::Ok, quillon::BoxIcon::Warning, IDOK,
                        IDS_FILE_CORRUPT);
}

bool CTipOfTheDayDlg::OnCommand(int32_t id, uint32_t code, QWidget* control)
{
    if (id != IDC_NEXTTIP || code != BN_CLICKED) return quillon::Dialog::OnCommand(id, code, control);
    GetNextTipString(m_strTip);
    UpdateData(false);
    return true;
}

bool CTipOfTheDayDlg::OnInitDialog()
{
    quillon::Dialog::OnInitDialog();
    // Without a file there is no stream, so Next Tip must not reach GetNextTipString.
    if (!m_pStream) GetDlgItem(IDC_NEXTTIP)->setEnabled(false);
    return true;
}

void CTipOfTheDayDlg::DoDataExchange(quillon::DataExchange& dx)
{
    quillon::DDX_Check(dx, IDC_STARTUP, m_bStartup);
    quillon::DDX_Text(dx, IDC_TIPSTRING, m_strTip);
}

void CTipOfTheDayDlg::OnOK()
{
    // The base class runs first, so the value stored is m_bStartup as it stands afterwards;
    // checked is written as 0, matching the constructor.
    quillon::Dialog::OnOK();
    WriteProfileInt(kSection, "StartUp", m_bStartup ? 0 : 1);
}
