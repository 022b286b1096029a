#include "ui/HomeForm.h"

#include <sys/stat.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMovie>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "app/state/MainFrame.h"
#include "scan/FolderTree.h"
#include "scan/LayoutDetection.h"
#include "platform/UniqueFd.h"
#include "ui/DetectFile.h"
#include "ui/FileListText.h"
#include "ui/FormStrings.h"
#include "ui/HomeFormHost.h"
#include "ui/JobFolder.h"
#include "ui/TreeViewCtrl.h"

// The form's pictures live in this static library; their resource is registered once.
static void InitFormResources() { Q_INIT_RESOURCE(ui); }

namespace pelmora {

// The drop zone: our picture; a click adds files.
class DropZoneWidget : public QWidget {
public:
    explicit DropZoneWidget(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), onClick_(std::move(onClick)), picture_(QStringLiteral(":/ui/dropzone.svg")) {
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(200, 200);
        setToolTip(FormText(IdDropHint));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int side = std::min(width(), height()) * 3 / 4;
        const QRect place((width() - side) / 2, (height() - side) / 2, side, side);
        picture_.render(&painter, place);
    }
    void mouseReleaseEvent(QMouseEvent*) override { onClick_(); }

private:
    std::function<void()> onClick_;
    QSvgRenderer picture_;
};

namespace {

enum FileColumn : int { CheckColumn = 0, NameColumn = 1, SizeColumn = 2, TimeColumn = 3, PathColumn = 4 };
constexpr int kModifiedRole = Qt::UserRole;  // the file's time, kept beside its display text
constexpr int kFileListColumns = 5;
constexpr int kTreeStateRole = Qt::UserRole + 1;

// One check box image of the list headers: 1 clear, 2 ticked, 3 partly ticked.
QIcon CheckImage(const QWidget* owner, int state) {
    const int side = owner->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QPixmap image(side, side);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, side, side);
    option.state = QStyle::State_Enabled |
                   (state == 2 ? QStyle::State_On : state == 3 ? QStyle::State_NoChange : QStyle::State_Off);
    owner->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, owner);
    return QIcon(image);
}

QIcon FolderImage(const QWidget* owner, int image) {
    QStyle* style = owner->style();
    switch (image) {
        case DeletedItemsImage:
            return style->standardIcon(QStyle::SP_TrashIcon);
        case RootItemImage:
            return style->standardIcon(QStyle::SP_DriveHDIcon);
        case DraftsImage:
            return style->standardIcon(QStyle::SP_FileDialogDetailedView);
        case InboxImage:
            return style->standardIcon(QStyle::SP_ArrowDown);
        case OutboxImage:
        case SentItemsImage:
            return style->standardIcon(QStyle::SP_ArrowUp);
        default:
            return style->standardIcon(QStyle::SP_DirIcon);
    }
}

std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(path, error);
    if (error) return std::filesystem::absolute(path, error).lexically_normal().string();
    return canonical.string();
}

bool HasPstExtension(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pst";
}

std::time_t LocalMidnightOf(const QDate& date) {
    return LocalMidnight(date.year(), date.month(), date.day());
}

// The present as the pickers show it: today's UTC date.
QDate PickerToday() { return QDateTime::currentDateTimeUtc().date(); }

}  // namespace

CHomeForm::CHomeForm(CMainFrame& frame, QWidget* parent) : CHomeForm(frame, nullptr, parent) {}

CHomeForm::CHomeForm(CMainFrame& frame, HomeFormHost& host, QWidget* parent)
    : CHomeForm(frame, &host, parent) {}

CHomeForm::CHomeForm(CMainFrame& frame, HomeFormHost* host, QWidget* parent)
    : QWidget(parent), frame_(frame), host_(host) {
    InitFormResources();
    BuildControls();
    setAcceptDrops(true);
    ApplyLanguageToForm();
    FillSplitSizeCombo();
    ResetHome();
}

CHomeForm::~CHomeForm() = default;

void CHomeForm::NotifyStateChanged() {
    if (host_ != nullptr) host_->StateChanged();
}

void CHomeForm::Attach(FrameServices& frame) {
    ownHost_ = MakeFrameHost(frame);
    host_ = ownHost_.get();
}

int CHomeForm::FileRowCount() const { return fileList_->topLevelItemCount(); }

// The window's command that empties the file lists: the form goes back to its drop zone.
void CHomeForm::ClearFileLists() {
    updatingChecks_ = true;
    fileList_->clear();
    updatingChecks_ = false;
    criteriaList_->setRowCount(0);
    frame_.AddedFileMap.clear();
    NextFileRow = 0;
    destinationEdit_->clear();
    topStack_->setCurrentIndex(0);
    splitButton_->hide();
    NotifyStateChanged();
}

void CHomeForm::ShowScanResults(const std::map<std::string, std::string>&) {
    FillMailIdList();
    ExpandFolderTree();
}

void CHomeForm::EnableControlsAfterMultiRun(bool scanMode) {
    byMailIdRadio_->setEnabled(false);
    selectAndSplitRadio_->setEnabled(false);
    for (QWidget* control : {static_cast<QWidget*>(byDateRadio_), static_cast<QWidget*>(bySizeRadio_),
                             static_cast<QWidget*>(fileList_), static_cast<QWidget*>(criteriaList_)}) {
        control->setEnabled(true);
    }
    stopButton_->hide();
    splitButton_->show();
    statusLine_->hide();
    if (scanMode) {
        progressBar_->hide();
    } else {
        busyAnimation_->hide();
        busyMovie_->stop();
    }
}

void CHomeForm::BuildControls() {
    // Top: the drop zone alone, or the file list beside the option and its criteria.
    topStack_ = new QStackedWidget(this);
    dropFrame_ = new QGroupBox(this);
    dropZone_ = new DropZoneWidget([this] { AddPstFiles(); }, dropFrame_);
    auto* dropLayout = new QVBoxLayout(dropFrame_);
    dropLayout->addWidget(dropZone_);
    topStack_->addWidget(dropFrame_);

    auto* work = new QWidget(this);
    auto* workLayout = new QHBoxLayout(work);
    workLayout->setContentsMargins(0, 0, 0, 0);
    topStack_->addWidget(work);

    filesFrame_ = new QGroupBox(work);
    fileList_ = new QTreeWidget(filesFrame_);
    fileList_->setColumnCount(kFileListColumns);
    fileList_->setRootIsDecorated(false);
    fileList_->setUniformRowHeights(true);
    fileList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileList_->header()->setSectionsClickable(true);
    fileList_->header()->setStretchLastSection(true);
    fileList_->setColumnWidth(CheckColumn, 34);
    fileList_->setColumnWidth(NameColumn, 120);
    fileList_->setColumnWidth(SizeColumn, 70);
    fileList_->setColumnWidth(TimeColumn, 150);
    connect(fileList_->header(), &QHeaderView::sectionClicked, this,
            &CHomeForm::OnFileListColumnClick);
    connect(fileList_, &QTreeWidget::itemChanged, this, &CHomeForm::OnFileCheckChanged);
    (new QVBoxLayout(filesFrame_))->addWidget(fileList_);
    workLayout->addWidget(filesFrame_, 267);

    optionFrame_ = new QGroupBox(work);
    auto* optionLayout = new QVBoxLayout(optionFrame_);
    optionGroup_ = new QButtonGroup(this);
    optionGroup_->setExclusive(false);  // the handlers check and uncheck the radios themselves
    byDateRadio_ = new QRadioButton(optionFrame_);
    bySizeRadio_ = new QRadioButton(optionFrame_);
    byMailIdRadio_ = new QRadioButton(optionFrame_);
    selectAndSplitRadio_ = new QRadioButton(optionFrame_);
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_}) {
        radio->setAutoExclusive(false);
        optionGroup_->addButton(radio);
        optionLayout->addWidget(radio);
    }
    connect(byDateRadio_, &QRadioButton::clicked, this, &CHomeForm::OnByDate);
    connect(bySizeRadio_, &QRadioButton::clicked, this, &CHomeForm::OnBySize);
    connect(byMailIdRadio_, &QRadioButton::clicked, this, &CHomeForm::OnByMailId);
    connect(selectAndSplitRadio_, &QRadioButton::clicked, this, &CHomeForm::OnSelectAndSplit);
    singlePstNote_ = new QLabel(optionFrame_);
    singlePstNote_->setWordWrap(true);
    optionLayout->addSpacing(8);
    optionLayout->addWidget(singlePstNote_);
    destinationLabel_ = new QLabel(optionFrame_);
    destinationEdit_ = new QLineEdit(optionFrame_);
    destinationEdit_->setReadOnly(true);
    browseButton_ = new QPushButton(optionFrame_);
    connect(browseButton_, &QPushButton::clicked, this, &CHomeForm::OnBrowseDestination);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(destinationEdit_, 1);
    destinationRow->addWidget(browseButton_);
    optionLayout->addWidget(destinationLabel_);
    optionLayout->addLayout(destinationRow);
    optionLayout->addStretch(1);
    workLayout->addWidget(optionFrame_, 209);

    // Criteria: one of the description frame (dates or size), the selection frame (mail IDs
    // or folders) and the criteria grid of several files shows at a time.
    auto* criteriaArea = new QWidget(work);
    auto* criteriaLayout = new QVBoxLayout(criteriaArea);
    criteriaLayout->setContentsMargins(0, 0, 0, 0);
    descriptionFrame_ = new QGroupBox(criteriaArea);
    auto* descriptionLayout = new QVBoxLayout(descriptionFrame_);
    dateCriteria_ = new QWidget(descriptionFrame_);
    auto* dateGrid = new QGridLayout(dateCriteria_);
    dateGrid->setContentsMargins(0, 0, 0, 0);
    inLastRadio_ = new QRadioButton(dateCriteria_);
    inLastRadio_->setAutoExclusive(false);
    monthSpin_ = new QSpinBox(dateCriteria_);
    monthSpin_->setRange(1, 204);
    monthSpin_->setWrapping(true);
    monthsLabel_ = new QLabel(dateCriteria_);
    betweenRadio_ = new QRadioButton(dateCriteria_);
    betweenRadio_->setAutoExclusive(false);
    const QDate earliest(2000, 1, 1);
    startDatePicker_ = new QDateEdit(dateCriteria_);
    endDatePicker_ = new QDateEdit(dateCriteria_);
    for (QDateEdit* picker : {startDatePicker_, endDatePicker_}) {
        picker->setCalendarPopup(true);
        picker->setDateRange(earliest, PickerToday());
        picker->setDate(PickerToday());
    }
    andLabel_ = new QLabel(dateCriteria_);
    dateGrid->addWidget(inLastRadio_, 0, 0);
    dateGrid->addWidget(monthSpin_, 0, 1);
    dateGrid->addWidget(monthsLabel_, 0, 2);
    dateGrid->addWidget(betweenRadio_, 1, 0);
    dateGrid->addWidget(startDatePicker_, 1, 1, 1, 2);
    dateGrid->addWidget(andLabel_, 2, 0, Qt::AlignRight);
    dateGrid->addWidget(endDatePicker_, 2, 1, 1, 2);
    connect(inLastRadio_, &QRadioButton::clicked, this, &CHomeForm::OnInLastMonths);
    connect(betweenRadio_, &QRadioButton::clicked, this, &CHomeForm::OnBetweenDates);
    sizeCriteria_ = new QWidget(descriptionFrame_);
    auto* sizeRow = new QHBoxLayout(sizeCriteria_);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeLabel_ = new QLabel(sizeCriteria_);
    sizeCombo_ = new QComboBox(sizeCriteria_);
    sizeRow->addWidget(sizeLabel_);
    sizeRow->addWidget(sizeCombo_);
    sizeRow->addStretch(1);
    descriptionLayout->addWidget(dateCriteria_);
    descriptionLayout->addWidget(sizeCriteria_);
    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(descriptionFrame_);
    descriptionRow->addStretch(1);
    criteriaLayout->addLayout(descriptionRow);

    selectFrame_ = new QGroupBox(criteriaArea);
    auto* selectLayout = new QVBoxLayout(selectFrame_);
    mailIdPage_ = new QWidget(selectFrame_);
    auto* mailLayout = new QVBoxLayout(mailIdPage_);
    mailLayout->setContentsMargins(0, 0, 0, 0);
    mailIdSearch_ = new QLineEdit(mailIdPage_);
    findButton_ = new QPushButton(mailIdPage_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(mailIdSearch_, 1);
    searchRow->addWidget(findButton_);
    mailIdList_ = new QListWidget(mailIdPage_);
    mailIdList_->setSortingEnabled(true);
    mailIdList_->setSelectionMode(QAbstractItemView::SingleSelection);
    selectAllButton_ = new QPushButton(mailIdPage_);
    unselectAllButton_ = new QPushButton(mailIdPage_);
    auto* selectRow = new QHBoxLayout;
    selectRow->addStretch(1);
    selectRow->addWidget(selectAllButton_);
    selectRow->addWidget(unselectAllButton_);
    selectRow->addStretch(1);
    mailLayout->addLayout(searchRow);
    mailLayout->addWidget(mailIdList_, 1);
    mailLayout->addLayout(selectRow);
    connect(findButton_, &QPushButton::clicked, this, &CHomeForm::OnFindMailId);
    connect(mailIdSearch_, &QLineEdit::textEdited, this, &CHomeForm::OnMailIdSearchChange);
    connect(selectAllButton_, &QPushButton::clicked, this, &CHomeForm::OnSelectAllMailIds);
    connect(unselectAllButton_, &QPushButton::clicked, this, &CHomeForm::OnUnselectAllMailIds);
    connect(mailIdList_, &QListWidget::itemChanged, this, &CHomeForm::OnMailIdItemChanged);
    folderTree_ = new CTreeViewCtrl(selectFrame_);
    selectLayout->addWidget(mailIdPage_);
    selectLayout->addWidget(folderTree_);
    criteriaLayout->addWidget(selectFrame_, 1);

    criteriaFrame_ = new QGroupBox(criteriaArea);
    auto* gridLayout = new QVBoxLayout(criteriaFrame_);
    criteriaHelp_ = new QLabel(criteriaFrame_);
    criteriaHelp_->setWordWrap(true);
    criteriaList_ = new QTableWidget(criteriaFrame_);
    criteriaList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLayout->addWidget(criteriaHelp_);
    gridLayout->addWidget(criteriaList_, 1);
    criteriaLayout->addWidget(criteriaFrame_, 1);
    criteriaLayout->addStretch(0);
    workLayout->addWidget(criteriaArea, 343);

    // Bottom: the run's status lines and progress bars, the busy animation, Split and Stop.
    statusLine_ = new QLabel(this);
    progressBar_ = new QProgressBar(this);
    secondStatusLine_ = new QLabel(this);
    secondProgressBar_ = new QProgressBar(this);
    for (QProgressBar* bar : {progressBar_, secondProgressBar_}) bar->setTextVisible(false);
    busyAnimation_ = new QLabel(this);
    busyMovie_ = new QMovie(QStringLiteral(":/ui/busy.gif"), QByteArray(), this);
    busyAnimation_->setMovie(busyMovie_);
    busyAnimation_->setAlignment(Qt::AlignCenter);
    splitButton_ = new QPushButton(this);
    stopButton_ = new QPushButton(this);
    QFont buttonFont = splitButton_->font();
    buttonFont.setPixelSize(21);
    splitButton_->setFont(buttonFont);
    stopButton_->setFont(buttonFont);
    splitButton_->setMinimumSize(130, 36);
    stopButton_->setMinimumSize(130, 36);
    splitButton_->setStyleSheet(
        "QPushButton { background-color: rgb(43, 87, 154); color: white; border-radius: 3px; }"
        "QPushButton:disabled { background-color: rgb(140, 160, 190); }");
    stopButton_->setStyleSheet(
        "QPushButton { background-color: rgb(236, 22, 22); color: white; border-radius: 3px; }");
    connect(splitButton_, &QPushButton::clicked, this, &CHomeForm::OnSplit);
    connect(stopButton_, &QPushButton::clicked, this, &CHomeForm::OnStop);

    auto* progressColumn = new QVBoxLayout;
    progressColumn->addWidget(statusLine_);
    progressColumn->addWidget(progressBar_);
    progressColumn->addWidget(secondStatusLine_);
    progressColumn->addWidget(secondProgressBar_);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(progressColumn, 3);
    bottom->addWidget(busyAnimation_, 2);
    bottom->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(splitButton_);
    buttons->addWidget(stopButton_);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topStack_, 1);
    layout->addLayout(bottom);
}

QWidget* CHomeForm::DropZone() const { return dropZone_; }

QRadioButton* CHomeForm::OptionRadio(SplitChoice choice) const {
    switch (choice) {
        case SplitChoice::ByDate:
            return byDateRadio_;
        case SplitChoice::BySize:
            return bySizeRadio_;
        case SplitChoice::ByMailId:
            return byMailIdRadio_;
        case SplitChoice::SelectAndSplit:
            return selectAndSplitRadio_;
        case SplitChoice::None:
            break;
    }
    return nullptr;
}

QWidget* CHomeForm::Control(FormControl control) const {
    switch (control) {
        case FormControl::StatusLine:
            return statusLine_;
        case FormControl::SecondStatusLine:
            return secondStatusLine_;
        case FormControl::ProgressBar:
            return progressBar_;
        case FormControl::SecondProgressBar:
            return secondProgressBar_;
        case FormControl::StopButton:
            return stopButton_;
        case FormControl::SplitButton:
            return splitButton_;
        case FormControl::BusyAnimation:
            return busyAnimation_;
    }
    return nullptr;
}

int CHomeForm::Ask(int captionId, int textId, MessageBoxKind kind, bool okOnly) {
    return ShowMessageDialog(frame_, FormText(captionId).toStdString(),
                             FormText(textId).toStdString(), kind, okOnly);
}

// ---- Language --------------------------------------------------------------------------

void CHomeForm::ApplyLanguageToForm() {
    splitButton_->setText(FormText(IdSplit));
    stopButton_->setText(FormText(IdStop));
    byDateRadio_->setText(FormText(IdByDate));
    bySizeRadio_->setText(FormText(IdBySize));
    byMailIdRadio_->setText(FormText(IdByMailId));
    selectAndSplitRadio_->setText(FormText(IdSelectAndSplit));
    sizeLabel_->setText(FormText(IdSelectSplitSize));
    monthsLabel_->setText(FormText(IdMonths));
    betweenRadio_->setText(FormText(IdBetween));
    andLabel_->setText(FormText(IdAnd));
    filesFrame_->setTitle(FormText(IdFilesFrame));
    dropFrame_->setTitle(FormText(IdFilesFrame));
    inLastRadio_->setText(FormText(IdInLast));
    selectFrame_->setTitle(FormText(IdSelectFrame));
    criteriaFrame_->setTitle(FormText(IdCustomizeFrame));
    destinationLabel_->setText(FormText(IdDestinationLabel));
    browseButton_->setText(FormText(IdBrowse));
    optionFrame_->setTitle(FormText(IdOptionFrame));
    // Labels show a doubled "&" as it is; only buttons take it as one.
    singlePstNote_->setText(FormText(IdSinglePstNote).replace(QLatin1String("&&"), QLatin1String("&")));
    selectAllButton_->setText(FormText(IdSelectAll));
    unselectAllButton_->setText(FormText(IdUnselectAll));
    findButton_->setText(FormText(IdFind));
    if (frame_.App.MultiPstMode == 0) {
        if (byDateRadio_->isChecked()) {
            descriptionFrame_->setTitle(FormText(IdDateRange));
        } else if (bySizeRadio_->isChecked()) {
            descriptionFrame_->setTitle(FormText(IdSpecifySize));
        } else if (byMailIdRadio_->isChecked()) {
            selectFrame_->setTitle(FormText(IdSelectMailIdsFrame));
        } else if (selectAndSplitRadio_->isChecked()) {
            selectFrame_->setTitle(FormText(IdSelectFoldersFrame));
        }
    }
    fileList_->setHeaderLabels({QString(), FormText(IdFileName), FormText(IdSize),
                                FormText(IdModificationDate), FormText(IdPath)});
    RefreshHeaderImage();
    mailIdList_->setToolTip(FormText(IdMailIds));
}

// ---- File list -------------------------------------------------------------------------

CHomeForm::FileIdentity CHomeForm::IdentityOf(const std::string& path) {
    FileIdentity identity{CanonicalPath(path)};
    struct stat info {};
    if (::stat(identity.Path.c_str(), &info) == 0) {
        identity.Size = info.st_size;
        identity.Modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    }
    return identity;
}

bool CHomeForm::CommonAddOpening(bool fromDrop) {
    if (frame_.Busy != 0) return false;
    if (frame_.BatchLoaded != 0) {
        if (Ask(IdResetCaption, IdResetQuestion, MessageBoxKind::Question, false) != 1) {
            return false;
        }
        frame_.BatchFileKind = -1;
        frame_.ClearSplitJobList();
        updatingChecks_ = true;
        fileList_->clear();
        updatingChecks_ = false;
        criteriaList_->setRowCount(0);
        frame_.AddedFileMap.clear();
        NextFileRow = 0;
    }
    frame_.BatchLoaded = 0;
    frame_.GridMatchesChecks = 1;
    frame_.DuplicateFiles.clear();
    if (fromDrop) frame_.BatchFileKind = -1;
    return true;
}

void CHomeForm::AddFileRow(const std::string& path) {
    struct stat info {};
    const bool known = ::stat(path.c_str(), &info) == 0;
    const int64_t size = known ? info.st_size : 0;
    const std::time_t modified = known ? info.st_mtim.tv_sec : 0;
    updatingChecks_ = true;
    auto* row = new QTreeWidgetItem;
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    row->setCheckState(CheckColumn, Qt::Checked);
    row->setText(NameColumn, QString::fromStdString(std::filesystem::path(path).filename().string()));
    row->setText(SizeColumn, known ? QString::fromStdString(FileSizeText(size)) : QStringLiteral("0"));
    row->setData(SizeColumn, Qt::UserRole, QVariant::fromValue<qlonglong>(size));
    row->setText(TimeColumn, QString::fromStdString(FileTimeText(modified)));
    row->setData(TimeColumn, kModifiedRole, QVariant::fromValue<qlonglong>(modified));
    row->setText(PathColumn, QString::fromStdString(path));
    row->setToolTip(PathColumn, QString::fromStdString(path));
    fileList_->insertTopLevelItem(NextFileRow, row);
    updatingChecks_ = false;
    frame_.AddedFileMap[path] = size;
    ++NextFileRow;
}

void CHomeForm::AddPstFiles() {
    if (!CommonAddOpening(false)) return;
    const QStringList chosen = host_->ChoosePstFiles(this);
    for (const QString& name : chosen) {
        const std::string path = CanonicalPath(name.toStdString());
        if (frame_.AddedFileMap.count(path) != 0) {
            frame_.DuplicateFiles.push_back(path);
            continue;
        }
        AddFileRow(path);
    }
    if (fileList_->topLevelItemCount() > 0) ListTail();
}

void CHomeForm::OnDropFiles(const QStringList& dropped) {
    if (!CommonAddOpening(true)) return;
    // A dropped folder adds the PST files inside it; other files are ignored without a word.
    std::vector<std::string> candidates;
    for (const QString& name : dropped) {
        const std::string path = name.toStdString();
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (auto it = std::filesystem::recursive_directory_iterator(
                     path, std::filesystem::directory_options::skip_permission_denied, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                if (it->is_regular_file(error) && HasPstExtension(it->path().string())) {
                    candidates.push_back(it->path().string());
                }
            }
        } else if (HasPstExtension(path) && std::filesystem::is_regular_file(path, error)) {
            candidates.push_back(path);
        }
    }
    for (const std::string& candidate : candidates) {
        const std::string path = CanonicalPath(candidate);
        if (frame_.AddedFileMap.count(path) != 0) {
            frame_.DuplicateFiles.push_back(path);
            continue;
        }
        AddFileRow(path);
    }
    if (fileList_->topLevelItemCount() > 0) ListTail();
}

void CHomeForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && frame_.Busy == 0) event->acceptProposedAction();
}

void CHomeForm::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    OnDropFiles(paths);
}

int CHomeForm::CountCheckedFiles() const {
    int count = 0;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        if (fileList_->topLevelItem(i)->checkState(CheckColumn) == Qt::Checked) ++count;
    }
    return count;
}

std::string CHomeForm::CheckedFilePath() const {
    std::string path;
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = fileList_->topLevelItem(i);
        if (row->checkState(CheckColumn) == Qt::Checked) {
            path = row->text(PathColumn).toStdString();
            break;
        }
    }
    return path;
}

void CHomeForm::RecordHeaderState() {
    const int checked = CountCheckedFiles();
    const int rows = fileList_->topLevelItemCount();
    if (checked == 0) {
        CheckAllOnHeaderClick = 1;
        headerCheckState_ = 1;
    } else if (checked == rows) {
        CheckAllOnHeaderClick = 0;
        headerCheckState_ = 2;
    } else {
        headerCheckState_ = 3;
    }
    RefreshHeaderImage();
}

void CHomeForm::RefreshHeaderImage() {
    fileList_->headerItem()->setIcon(CheckColumn, CheckImage(this, headerCheckState_));
}

void CHomeForm::SetMultipleLayout(bool multiple) {
    singlePstNote_->setVisible(multiple);
    byMailIdRadio_->setEnabled(!multiple);
    selectAndSplitRadio_->setEnabled(!multiple);
}

void CHomeForm::ListTail() {
    topStack_->setCurrentIndex(1);
    splitButton_->show();
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_}) {
        radio->show();
    }
    RecordHeaderState();
    const int checked = CountCheckedFiles();
    if (checked >= 2) {
        SetMultipleLayout(true);
        frame_.App.MultiPstMode = 1;
        frame_.App.MultiSplitByDate = 1;
        frame_.App.MultiSplitBySize = 0;
    } else if (checked == 1) {
        SetMultipleLayout(false);
        frame_.App.MultiPstMode = 0;
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 0;
    }
    OnByDate();
    NotifyStateChanged();
}

// Date when By Date, By Mail ID or Select && Split was chosen (or a date batch is loaded),
// size when By Size was.
void CHomeForm::ChooseMultipleOption() {
    bool byDate = false;
    bool bySize = false;
    if (frame_.BatchLoaded != 0) {
        byDate = frame_.LoadedBatchSplitKind == 1;
        bySize = frame_.LoadedBatchSplitKind == 2;
    } else {
        byDate = byDateRadio_->isChecked() || byMailIdRadio_->isChecked() ||
                 selectAndSplitRadio_->isChecked();
        bySize = !byDate && bySizeRadio_->isChecked();
    }
    if (byDate) {
        frame_.App.MultiSplitByDate = 1;
        frame_.App.MultiSplitBySize = 0;
        OnByDate();
    } else if (bySize) {
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 1;
        OnBySize();
    }
}

void CHomeForm::OnFileListColumnClick(int column) {
    if (column != CheckColumn) return;
    const int rows = fileList_->topLevelItemCount();
    const bool checkAll = CheckAllOnHeaderClick == 1;
    headerCheckState_ = checkAll ? 2 : 1;
    RefreshHeaderImage();
    updatingChecks_ = true;
    for (int i = 0; i < rows; ++i) {
        fileList_->topLevelItem(i)->setCheckState(CheckColumn, checkAll ? Qt::Checked : Qt::Unchecked);
    }
    updatingChecks_ = false;
    if (rows > 1 && checkAll) {
        ++frame_.CheckChangeCount;
        frame_.GridMatchesChecks = 1;
        frame_.App.MultiPstMode = 1;
        SetMultipleLayout(true);
        ChooseMultipleOption();
    } else if (rows > 1) {
        criteriaList_->setRowCount(0);
        frame_.App.MultiPstMode = 0;
    } else if (rows == 1) {
        SetMultipleLayout(false);
        frame_.App.MultiPstMode = 0;
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 0;
    }
    CheckAllOnHeaderClick = 1 - CheckAllOnHeaderClick;
    NotifyStateChanged();
}

// A row's check box changed by the user: the count of checked rows decides the mode.
void CHomeForm::OnFileCheckChanged(QTreeWidgetItem*, int column) {
    if (updatingChecks_ || column != CheckColumn) return;
    if (frame_.BatchLoaded != 0) {
        frame_.GridMatchesChecks = 0;
        ++frame_.CheckChangeCount;
    }
    RecordHeaderState();
    const int checked = CountCheckedFiles();
    if (checked == 1) {
        frame_.JobsFromCheckedFiles = 1;
        frame_.App.MultiPstMode = 0;
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 0;
        SetMultipleLayout(false);
        if (byDateRadio_->isChecked() || byMailIdRadio_->isChecked() ||
            selectAndSplitRadio_->isChecked()) {
            OnByDate();
        } else if (bySizeRadio_->isChecked()) {
            OnBySize();
        }
    } else if (checked == 0) {
        frame_.App.MultiPstMode = 0;
    } else {
        frame_.JobsFromCheckedFiles = 1;
        frame_.App.MultiPstMode = 1;
        SetMultipleLayout(true);
        ChooseMultipleOption();
    }
    frame_.JobsFromCheckedFiles = 0;
    NotifyStateChanged();
}

void CHomeForm::ResetHome() {
    frame_.App.MultiPstMode = 0;
    frame_.App.MultiSplitByDate = 0;
    frame_.App.MultiSplitBySize = 0;
    frame_.LoadedBatchSplitKind = -1;
    frame_.ItemFilterActive = 0;
    frame_.SplitRun = 0;
    frame_.BatchLoaded = 0;
    frame_.BatchFileKind = -1;
    NextFileRow = 0;
    CheckAllOnHeaderClick = 0;
    StartDate = 0;
    EndDate = 0;
    frame_.LastScannedPath.clear();
    frame_.LogText.clear();
    frame_.OutputPstPath.clear();
    frame_.JobName.clear();
    frame_.SelectedPstPath.clear();
    frame_.ClearSplitJobList();
    frame_.DateSplit = 0;
    frame_.MailIdSplit = 0;
    frame_.DateInLastMonths = 0;
    frame_.DateBetween = 0;
    frame_.SizeSplit = 0;
    frame_.FolderSplit = 0;
    frame_.FolderTreeReady = 0;
    frame_.MailIdListReady = 0;
    frame_.ScanMode = 0;
    frame_.RunEnded = 0;
    frame_.Uses4kPages = 0;
    frame_.PstFormat = 0;
    frame_.Busy = 0;
    updatingChecks_ = true;
    fileList_->clear();
    updatingChecks_ = false;
    frame_.AddedFileMap.clear();
    frame_.CheckedFileTexts.clear();
    frame_.FailedFiles.clear();
    frame_.DuplicateFiles.clear();
    scannedFile_ = {};
    mailIdList_->clear();
    folderTree_->clear();
    folderTree_->RootItem = nullptr;
    treeItems_.clear();
    frame_.TreeItemMap.clear();
    frame_.TreeRootItem = 0;
    destinationEdit_->clear();

    topStack_->setCurrentIndex(0);
    for (QWidget* hidden : {static_cast<QWidget*>(splitButton_), static_cast<QWidget*>(stopButton_),
                            static_cast<QWidget*>(progressBar_), static_cast<QWidget*>(statusLine_),
                            static_cast<QWidget*>(secondProgressBar_),
                            static_cast<QWidget*>(secondStatusLine_)}) {
        hidden->hide();
    }
    OnByDate();
    busyAnimation_->hide();
    busyMovie_->stop();
}

// ---- Options -------------------------------------------------------------------------

void CHomeForm::CheckOnlyRadio(SplitChoice choice) {
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_}) {
        radio->setChecked(radio == OptionRadio(choice));
    }
}

void CHomeForm::RestoreOptionRadios() {
    CheckOnlyRadio(static_cast<SplitChoice>(frame_.SplitOption >= 1 && frame_.SplitOption <= 4
                                                ? frame_.SplitOption
                                                : 0));
}

void CHomeForm::ShowDateLayout(bool visible) {
    descriptionFrame_->setVisible(visible);
    dateCriteria_->setVisible(visible);
    sizeCriteria_->hide();
    if (visible) descriptionFrame_->setTitle(FormText(IdDateRange));
}

void CHomeForm::ShowSizeLayout(bool visible) {
    descriptionFrame_->setVisible(visible);
    sizeCriteria_->setVisible(visible);
    dateCriteria_->hide();
    if (visible) descriptionFrame_->setTitle(FormText(IdSpecifySize));
}

void CHomeForm::ShowSelectLayout(int captionId, bool mailIds) {
    descriptionFrame_->hide();
    criteriaFrame_->hide();
    selectFrame_->setTitle(FormText(captionId));
    selectFrame_->show();
    mailIdPage_->setVisible(mailIds);
    folderTree_->setVisible(!mailIds);
    for (QWidget* destination : {static_cast<QWidget*>(destinationLabel_),
                                 static_cast<QWidget*>(destinationEdit_),
                                 static_cast<QWidget*>(browseButton_)}) {
        destination->show();
    }
}

void CHomeForm::ShowCriteriaGrid(int helpId) {
    descriptionFrame_->hide();
    selectFrame_->hide();
    criteriaHelp_->setText(FormText(helpId));
    criteriaFrame_->show();
    for (QWidget* destination : {static_cast<QWidget*>(destinationLabel_),
                                 static_cast<QWidget*>(destinationEdit_),
                                 static_cast<QWidget*>(browseButton_)}) {
        destination->hide();
    }
}

void CHomeForm::OnByDate() {
    CheckOnlyRadio(SplitChoice::ByDate);
    frame_.SplitOption = 1;
    if (frame_.App.MultiPstMode != 0) {
        frame_.App.MultiSplitByDate = 1;
        frame_.App.MultiSplitBySize = 0;
        frame_.MailIdListReady = 0;
        ShowCriteriaGrid(IdDateHelp);
    } else {
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 0;
        singlePstNote_->hide();
        ShowDateLayout(true);
        selectFrame_->hide();
        criteriaFrame_->hide();
        for (QWidget* destination : {static_cast<QWidget*>(destinationLabel_),
                                     static_cast<QWidget*>(destinationEdit_),
                                     static_cast<QWidget*>(browseButton_)}) {
            destination->show();
        }
        OnInLastMonths();
    }
    frame_.ScanMode = 0;
    frame_.UseFolderSelection = 0;
}

void CHomeForm::OnBySize() {
    CheckOnlyRadio(SplitChoice::BySize);
    frame_.SplitOption = 2;
    if (frame_.App.MultiPstMode != 0) {
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 1;
        ShowCriteriaGrid(IdSizeHelp);
    } else {
        frame_.App.MultiSplitByDate = 0;
        frame_.App.MultiSplitBySize = 0;
        singlePstNote_->hide();
        ShowSizeLayout(true);
        selectFrame_->hide();
        criteriaFrame_->hide();
        for (QWidget* destination : {static_cast<QWidget*>(destinationLabel_),
                                     static_cast<QWidget*>(destinationEdit_),
                                     static_cast<QWidget*>(browseButton_)}) {
            destination->show();
        }
        FillSplitSizeCombo();
        sizeCombo_->setCurrentIndex(0);
    }
    frame_.ScanMode = 0;
    frame_.UseFolderSelection = 0;
}

void CHomeForm::FillSplitSizeCombo() {
    sizeCombo_->clear();
    for (const char* size : {"5 GB", "10 GB", "20 GB", "30 GB", "50 GB"}) {
        sizeCombo_->addItem(QString::fromLatin1(size));
    }
}

void CHomeForm::OnInLastMonths() {
    inLastRadio_->setChecked(true);
    betweenRadio_->setChecked(false);
    monthSpin_->setValue(1);
    monthSpin_->setEnabled(true);
    for (QDateEdit* picker : {startDatePicker_, endDatePicker_}) {
        picker->setDate(PickerToday());
        picker->setEnabled(false);
    }
}

void CHomeForm::OnBetweenDates() {
    inLastRadio_->setChecked(false);
    betweenRadio_->setChecked(true);
    for (QDateEdit* picker : {startDatePicker_, endDatePicker_}) {
        picker->setDate(PickerToday());
        picker->setEnabled(true);
    }
    monthSpin_->setEnabled(false);
}

// By Mail ID and Select && Split need a scan of the checked file; returns true when the
// option is taken (a scan is started or the last one still holds).
bool CHomeForm::ScanChoiceAsked(SplitChoice choice) {
    if (fileList_->topLevelItemCount() == 0 || CountCheckedFiles() == 0) {
        Ask(IdSelectPstCaption, IdSelectSourcePst, MessageBoxKind::Information, true);
        RestoreOptionRadios();
        return false;
    }
    const std::string path = CheckedFilePath();
    if (frame_.App.MultiPstMode != 0) return false;
    const bool mailIds = choice == SplitChoice::ByMailId;
    if (mailIds) frame_.UseFolderSelection = 0;
    // The same file only when the path is exactly the scanned one and the file is unchanged.
    const bool sameFile = !frame_.LastScannedPath.empty() && frame_.LastScannedPath == path &&
                          IdentityOf(path) == scannedFile_;
    const int caption = mailIds ? IdSelectMailIdsFrame : IdSelectFoldersFrame;
    if (sameFile) {
        frame_.SplitOption = static_cast<int32_t>(choice);
        CheckOnlyRadio(choice);
        ShowSelectLayout(caption, mailIds);
        return true;
    }
    if (Ask(IdSplitPstCaption, IdScanQuestion, MessageBoxKind::Question, false) != 1) {
        RestoreOptionRadios();
        return false;
    }
    frame_.LastScannedPath.clear();
    frame_.ScannedMailIds.clear();
    mailIdList_->clear();
    frame_.ScanMode = 1;
    frame_.MailIdListReady = 0;
    CheckOnlyRadio(choice);
    frame_.SplitOption = static_cast<int32_t>(choice);
    ShowSelectLayout(caption, mailIds);
    folderTree_->clear();
    folderTree_->RootItem = nullptr;
    treeItems_.clear();
    frame_.TreeItemMap.clear();
    frame_.TreeRootItem = 0;
    OnSplit();
    return true;
}

void CHomeForm::OnByMailId() { ScanChoiceAsked(SplitChoice::ByMailId); }

void CHomeForm::OnSelectAndSplit() { ScanChoiceAsked(SplitChoice::SelectAndSplit); }

// ---- Mail-ID list ----------------------------------------------------------------------

void CHomeForm::FillMailIdList() {
    mailIdList_->clear();
    for (const auto& entry : frame_.ScannedMailIds) {
        auto* row = new QListWidgetItem(QString::fromStdString(entry.first));
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
        mailIdList_->addItem(row);
    }
    frame_.MailIdListReady = 1;
    UpdateMailIdButtons();
}

void CHomeForm::OnFindMailId() {
    const QString text = mailIdSearch_->text();
    for (int i = 0; i < mailIdList_->count(); ++i) {
        QListWidgetItem* row = mailIdList_->item(i);
        if (row->text().startsWith(text, Qt::CaseInsensitive)) {
            mailIdList_->setCurrentItem(row);
            mailIdList_->scrollToItem(row);
            mailIdList_->setFocus();
            return;
        }
    }
}

void CHomeForm::OnMailIdSearchChange() {
    OnFindMailId();
    mailIdSearch_->setFocus();
}

void CHomeForm::OnSelectAllMailIds() {
    if (mailIdList_->count() == 0) return;
    for (int i = 0; i < mailIdList_->count(); ++i) mailIdList_->item(i)->setCheckState(Qt::Checked);
    UpdateMailIdButtons();
}

void CHomeForm::OnUnselectAllMailIds() {
    if (mailIdList_->count() == 0) return;
    for (int i = 0; i < mailIdList_->count(); ++i) mailIdList_->item(i)->setCheckState(Qt::Unchecked);
    UpdateMailIdButtons();
}

void CHomeForm::OnMailIdItemChanged(QListWidgetItem*) { UpdateMailIdButtons(); }

// Select All is there while a row is unticked, Unselect All while a row is ticked.
void CHomeForm::UpdateMailIdButtons() {
    int checked = 0;
    for (int i = 0; i < mailIdList_->count(); ++i) {
        if (mailIdList_->item(i)->checkState() == Qt::Checked) ++checked;
    }
    selectAllButton_->setEnabled(checked < mailIdList_->count());
    unselectAllButton_->setEnabled(checked > 0);
}

// ---- Folder tree -----------------------------------------------------------------------

QTreeWidgetItem* CHomeForm::TreeItemOf(TreeItemHandle handle) const {
    const auto found = treeItems_.find(handle);
    return found == treeItems_.end() ? nullptr : found->second;
}

TreeItemHandle CHomeForm::ResetFolderTree() {
    folderTree_->clear();
    treeItems_.clear();
    auto* root = new QTreeWidgetItem(QStringList{QStringLiteral("Root Item")});
    root->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    root->setIcon(0, FolderImage(this, RootItemImage));
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    CTreeViewCtrl::SetCheckState(root, TreeChecked);
    folderTree_->addTopLevelItem(root);
    folderTree_->RootItem = root;
    const TreeItemHandle handle = nextTreeHandle_++;
    treeItems_[handle] = root;
    frame_.TreeRootItem = handle;
    return handle;
}

TreeItemHandle CHomeForm::InsertTreeItem(TreeItemHandle parent, const QString& label, int image) {
    QTreeWidgetItem* above = TreeItemOf(parent);
    if (above == nullptr) above = folderTree_->RootItem;
    if (above == nullptr) return 0;
    auto* item = new QTreeWidgetItem(QStringList{label});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setIcon(0, FolderImage(this, image));
    // Sorted among its siblings by label.
    int at = 0;
    while (at < above->childCount() &&
           QString::localeAwareCompare(above->child(at)->text(0), label) <= 0) {
        ++at;
    }
    above->insertChild(at, item);
    const TreeItemHandle handle = nextTreeHandle_++;
    treeItems_[handle] = item;
    return handle;
}

void CHomeForm::SetTreeItemFolder(TreeItemHandle handle, uint64_t folderId, int stateImage) {
    QTreeWidgetItem* item = TreeItemOf(handle);
    if (item == nullptr) return;
    item->setData(0, kTreeStateRole, QVariant::fromValue<qulonglong>(folderId));
    CTreeViewCtrl::SetCheckState(item, stateImage);
}

void CHomeForm::SelectTreeItem(TreeItemHandle handle) {
    QTreeWidgetItem* item = TreeItemOf(handle);
    if (item == nullptr) return;
    for (QTreeWidgetItem* up = item; up != nullptr; up = up->parent()) up->setExpanded(true);
    folderTree_->setCurrentItem(item);
}

void CHomeForm::ExpandFolderTree() {
    folderTree_->expandAll();
    if (folderTree_->RootItem != nullptr) folderTree_->setCurrentItem(folderTree_->RootItem);
    folderTree_->scrollToItem(folderTree_->currentItem());
}

// The walk reads each folder's check box from the frame, never from the widget.
void CHomeForm::SnapshotTreeChecks() {
    for (auto& [id, record] : frame_.TreeItemMap) {
        const QTreeWidgetItem* item = TreeItemOf(record.Item);
        record.CheckState = item ? CTreeViewCtrl::GetCheckState(item) : TreeUnchecked;
    }
}

// ---- Destination and Stop --------------------------------------------------------------

void CHomeForm::OnBrowseDestination() {
    if (fileList_->topLevelItemCount() == 0 || CountCheckedFiles() == 0) {
        Ask(IdSelectPstCaption, IdSelectSourcePst, MessageBoxKind::Information, true);
        return;
    }
    if (CountCheckedFiles() > 1) {
        Ask(IdProductName, IdSelectSinglePst, MessageBoxKind::Information, true);
        return;
    }
    const QString folder = host_->ChooseFolder(this, FormText(IdSelectDestinationCaption));
    if (folder.isNull()) return;
    if (folder.isEmpty()) {
        destinationEdit_->clear();
        Ask(IdSelectDestinationCaption, IdSelectValidDestination, MessageBoxKind::Information, true);
        return;
    }
    destinationEdit_->setText(folder);
}

void CHomeForm::OnStop() { host_->RequestStop(); }

// ---- Split -----------------------------------------------------------------------------

SplitCheckInput CHomeForm::GatherCheckInput() const {
    SplitCheckInput in;
    in.ScanMode = frame_.ScanMode != 0;
    in.MultiPstMode = frame_.App.MultiPstMode != 0;
    in.FileRows = fileList_->topLevelItemCount();
    in.CheckedFiles = CountCheckedFiles();
    in.DestinationEmpty = destinationEdit_->text().isEmpty();
    for (SplitChoice choice : {SplitChoice::ByDate, SplitChoice::BySize, SplitChoice::ByMailId,
                               SplitChoice::SelectAndSplit}) {
        if (OptionRadio(choice)->isChecked()) {
            in.Option = choice;
            break;
        }
    }
    if (sizeCombo_->currentIndex() >= 0) {
        in.SizeChoiceGb = SplitSizeGbOf(sizeCombo_->currentText().toStdString());
    }
    if (in.Option == SplitChoice::BySize && in.CheckedFiles == 1) {
        UniqueFd source(OpenPstFileForRead(CheckedFilePath()));
        struct stat info {};
        if (source.IsOpen() && ::fstat(source.Get(), &info) == 0) in.SourceSizeBytes = info.st_size;
    }
    in.MailIdListReady = frame_.MailIdListReady != 0;
    for (int i = 0; i < mailIdList_->count(); ++i) {
        if (mailIdList_->item(i)->checkState() == Qt::Checked) ++in.CheckedMailIds;
    }
    in.TreeHasItems = folderTree_->topLevelItemCount() > 0;
    in.RootCheckState = folderTree_->RootItem ? CTreeViewCtrl::GetCheckState(folderTree_->RootItem) : 0;
    // The date sub-option as the Split command takes it: the checked one, else the last.
    in.InLastMonths = inLastRadio_->isChecked() ? true
                      : betweenRadio_->isChecked() ? false
                                                   : frame_.App.SingleDateInLastMonths != 0;
    in.MonthCount = monthSpin_->value();
    in.StartDate = LocalMidnightOf(startDatePicker_->date());
    in.EndDate = LocalMidnightOf(endDatePicker_->date());
    in.CriteriaRows = criteriaList_->rowCount();
    return in;
}

void CHomeForm::Refuse(SplitRefusal refusal) {
    const SplitMessage message = MessageOf(refusal);
    if (message.TextId != 0) Ask(message.CaptionId, message.TextId, message.Kind, true);
    if (refusal == SplitRefusal::MonthsOutOfRange) monthSpin_->setValue(1);
    if (refusal == SplitRefusal::NoOption) frame_.Busy = 0;
}

void CHomeForm::OnSplit() {
    frame_.StopRequested = 0;
    const bool scan = frame_.ScanMode != 0;
    if (!scan && !host_->CheckOutputStore()) return;
    const SplitCheckInput checks = GatherCheckInput();
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        if (refusal == SplitRefusal::NoOption) frame_.ItemFilterActive = 0;
        Refuse(refusal);
        return;
    }
    frame_.ItemFilterActive = 0;
    frame_.CancelRequested = 0;
    frame_.StopRequested = 0;
    if (checks.MultiPstMode) {
        SplitMultiple();
    } else {
        SplitSingle(checks);
    }
}

void CHomeForm::ShowRunStart() {
    statusLine_->setText(FormText(IdWaitAnalysing));
    statusLine_->show();
    progressBar_->setRange(0, 6);
    progressBar_->setValue(0);
    stopButton_->show();
    splitButton_->hide();
    if (frame_.ScanMode != 0) {
        progressBar_->show();
    } else {
        busyAnimation_->show();
        busyMovie_->start();
    }
}

void CHomeForm::RestoreIdle() {
    for (QWidget* hidden : {static_cast<QWidget*>(secondStatusLine_),
                            static_cast<QWidget*>(secondProgressBar_),
                            static_cast<QWidget*>(statusLine_), static_cast<QWidget*>(progressBar_),
                            static_cast<QWidget*>(stopButton_), static_cast<QWidget*>(busyAnimation_)}) {
        hidden->hide();
    }
    busyMovie_->stop();
    splitButton_->show();
}

void CHomeForm::SplitSingle(const SplitCheckInput& checks) {
    const bool scan = frame_.ScanMode != 0;
    // S2-S4: the source.
    frame_.SelectedPstPath = CheckedFilePath();
    {
        const std::string name = std::filesystem::path(frame_.SelectedPstPath).filename().string();
        const auto point = name.rfind('.');
        frame_.SourceBaseName = point == std::string::npos ? name : name.substr(0, point);
    }
    if (!scan) frame_.LogText.clear();
    frame_.SourcePstPath = frame_.SelectedPstPath;
    frame_.ItemFilterActive = 1;

    // S5: the option and its criteria.
    CPelmoraApp& app = frame_.App;
    app.SingleSplitByDate = checks.Option == SplitChoice::ByDate;
    app.SingleSplitBySize = checks.Option == SplitChoice::BySize;
    app.SingleSplitByMailId = checks.Option == SplitChoice::ByMailId;
    app.SingleSplitByFolders = checks.Option == SplitChoice::SelectAndSplit;
    if (checks.Option == SplitChoice::ByDate) {
        if (inLastRadio_->isChecked()) {
            app.SingleDateInLastMonths = 1;
            app.SingleDateBetween = 0;
        } else if (betweenRadio_->isChecked()) {
            app.SingleDateInLastMonths = 0;
            app.SingleDateBetween = 1;
        }
    } else if (checks.Option == SplitChoice::BySize) {
        frame_.SourceSizeBytes = *checks.SourceSizeBytes;
        frame_.SplitSizeBytes = checks.SizeChoiceGb << 30;
    } else if (checks.Option == SplitChoice::ByMailId) {
        frame_.SelectedMailIds.clear();
        if (frame_.MailIdListReady != 0) {
            for (int i = 0; i < mailIdList_->count(); ++i) {
                if (mailIdList_->item(i)->checkState() == Qt::Checked) {
                    frame_.SelectedMailIds.push_back(mailIdList_->item(i)->text().toStdString());
                }
            }
            frame_.MailIdSplit = 1;
        }
    } else if (checks.Option == SplitChoice::SelectAndSplit && !scan && checks.TreeHasItems) {
        frame_.UseFolderSelection = 1;
    }

    // S6: the date range.
    if (checks.Option == SplitChoice::ByDate || checks.Option == SplitChoice::ByMailId) {
        StartDate = checks.StartDate;
        EndDate = checks.EndDate;
        frame_.ItemFilterActive = 1;
        if (app.SingleDateInLastMonths != 0) StartDate = MonthsBackDate(checks.MonthCount, std::time(nullptr));
    }

    // S7
    const bool writes = checks.Option == SplitChoice::ByDate || checks.Option == SplitChoice::BySize;
    frame_.SplitRun = writes ? 1 : 0;
    if (!writes && scan) frame_.FolderTreeReady = 0;

    // S8: the first look at a file detects its layout.
    ShowRunStart();
    if (frame_.MailIdListReady == 0 && frame_.FolderTreeReady == 0) {
        CDetectFile detect(frame_, frame_.SelectedPstPath, this);
        SplitCheckInput detected = checks;
        detected.DetectedFormat = detect.Run();
        progressBar_->setValue(6);
        // A file that is no PST is refused before any folder is made for it.
        if (CheckSplitRequest(detected) == SplitRefusal::NotAPst) {
            RestoreIdle();
            Refuse(SplitRefusal::NotAPst);
            return;
        }
    }
    frame_.ScanPstPath = frame_.SelectedPstPath;

    // S10: the output's name and its job folder.
    if (!scan) {
        frame_.OutputPstPath = OutputPathFor(destinationEdit_->text().toStdString(), frame_.SelectedPstPath);
        frame_.OutputPstPathBase = frame_.OutputPstPath;
        if (frame_.JobName.empty()) {
            frame_.JobName = DefaultJobName(FormText(IdJobNamePrefix).toStdString(), std::time(nullptr));
        }
        frame_.JobName = SanitizeFolderName(frame_.JobName).value_or("Pelmora");
        if (!CreateJobOutputFolder(frame_)) {
            RestoreIdle();
            Ask(IdSelectDestinationCaption, IdSelectValidDestination, MessageBoxKind::Information, true);
            return;
        }
    }

    // S11: the job.
    frame_.DateSplit = app.SingleSplitByDate;
    frame_.DateInLastMonths = app.SingleDateInLastMonths;
    frame_.DateBetween = app.SingleDateBetween;
    frame_.DateRangeStart = StartDate;
    frame_.DateRangeEnd = EndDate;
    frame_.FolderSplit = app.SingleSplitByFolders;
    frame_.SizeSplit = app.SingleSplitBySize;
    frame_.MailIdSplit = app.SingleSplitByMailId;

    // T1-T4
    if (!scan && !host_->EnsureRdoSession()) {
        RestoreIdle();
        return;
    }
    DisableControlsForRun();
    mailIdSearch_->clear();
    SnapshotTreeChecks();
    if (scan) scanningFile_ = IdentityOf(frame_.SelectedPstPath);
    if (!scan && (checks.Option == SplitChoice::ByMailId || checks.Option == SplitChoice::SelectAndSplit)) {
        host_->StartSplitStage();
        return;
    }
    // The frame sets Busy on this thread before its worker starts.
    if (!host_->StartRun()) EnableControlsAfterRun();
}

void CHomeForm::SplitMultiple() {
    // The criteria grid of several files fills criteriaList_; the job list is built from its
    // rows, with the dates and sizes kept as item data.
    if (frame_.ScanMode == 0) frame_.LogText.clear();
    frame_.ClearSplitJobList();
    frame_.JobCount = criteriaList_->rowCount();
    const bool byDate = frame_.App.MultiSplitByDate != 0;
    frame_.App.SingleSplitByDate = byDate;
    frame_.App.SingleSplitBySize = !byDate;
    frame_.App.SingleSplitByMailId = 0;
    frame_.App.SingleSplitByFolders = 0;
    const std::string stamp = DefaultJobName("", std::time(nullptr)).substr(1);
    for (int row = 0; row < criteriaList_->rowCount(); ++row) {
        const auto cell = [this, row](int column) -> const QTableWidgetItem* {
            return criteriaList_->item(row, column);
        };
        const auto text = [&cell](int column) {
            return cell(column) ? cell(column)->text().toStdString() : std::string();
        };
        const auto value = [&cell](int column) {
            return cell(column) ? cell(column)->data(Qt::UserRole).toLongLong() : 0;
        };
        SplitJobEntry entry;
        entry.FileName = text(1);
        entry.SourcePath = text(2);
        entry.DestinationFolder = byDate ? text(7) : text(3);
        entry.StartTime = byDate ? value(3) : 0;
        entry.EndTime = byDate ? value(5) : 0;
        entry.SplitSizeGb = byDate ? 0 : value(5);
        entry.Index = row + 1;
        entry.Selected = true;
        entry.State = 2;
        entry.JobName = FormText(IdJobNamePrefix).toStdString() + std::to_string(row + 1) + "_" + stamp;
        frame_.JobList.push_back(entry);
    }
    if (frame_.JobList.empty()) return;
    frame_.UndersizedFiles.clear();
    frame_.ReversedDateFiles.clear();
    for (const SplitJobEntry& entry : frame_.JobList) {
        if (!byDate) {
            UniqueFd source(OpenPstFileForRead(entry.SourcePath));
            struct stat info {};
            const int64_t length = source.IsOpen() && ::fstat(source.Get(), &info) == 0 ? info.st_size : 0;
            if (length < (entry.SplitSizeGb << 30)) frame_.UndersizedFiles.push_back(entry.SourcePath);
        } else if (entry.EndTime < entry.StartTime) {
            frame_.ReversedDateFiles.push_back(entry.SourcePath);
        }
    }
    SplitCheckInput checks = GatherCheckInput();
    checks.UndersizedEntries = static_cast<int>(frame_.UndersizedFiles.size());
    checks.ReversedDateEntries = static_cast<int>(frame_.ReversedDateFiles.size());
    if (const SplitRefusal refusal = CheckSplitRequest(checks); refusal != SplitRefusal::None) {
        Refuse(refusal);
        return;
    }
    if (!host_->SaveJobAsBatch()) return;
    ShowRunStart();
    progressBar_->setValue(6);
    if (!host_->EnsureRdoSession()) {
        RestoreIdle();
        return;
    }
    DisableControlsForBatchRun();
    if (!host_->StartRun()) EnableControlsAfterMultiRun(false);
}

// ---- Idle and running ------------------------------------------------------------------

void CHomeForm::SetRunControlsEnabled(bool enabled) {
    for (QWidget* control :
         {static_cast<QWidget*>(byMailIdRadio_), static_cast<QWidget*>(selectAndSplitRadio_),
          static_cast<QWidget*>(byDateRadio_), static_cast<QWidget*>(bySizeRadio_),
          static_cast<QWidget*>(fileList_), static_cast<QWidget*>(browseButton_),
          static_cast<QWidget*>(selectAllButton_), static_cast<QWidget*>(unselectAllButton_),
          static_cast<QWidget*>(mailIdSearch_), static_cast<QWidget*>(findButton_),
          static_cast<QWidget*>(mailIdList_), static_cast<QWidget*>(folderTree_),
          static_cast<QWidget*>(inLastRadio_), static_cast<QWidget*>(monthSpin_),
          static_cast<QWidget*>(betweenRadio_), static_cast<QWidget*>(startDatePicker_),
          static_cast<QWidget*>(endDatePicker_), static_cast<QWidget*>(sizeCombo_),
          static_cast<QWidget*>(destinationLabel_), static_cast<QWidget*>(destinationEdit_),
          static_cast<QWidget*>(monthsLabel_), static_cast<QWidget*>(andLabel_),
          static_cast<QWidget*>(sizeLabel_)}) {
        control->setEnabled(enabled);
    }
}

void CHomeForm::DisableControlsForRun() {
    SetRunControlsEnabled(false);
    stopButton_->show();
    statusLine_->show();
    if (frame_.ScanMode != 0) {
        progressBar_->show();
    } else {
        busyAnimation_->show();
        busyMovie_->start();
    }
    splitButton_->hide();
}

void CHomeForm::EnableControlsAfterRun() {
    SetRunControlsEnabled(true);
    // The sub-option decides which of its controls take input.
    if (inLastRadio_->isChecked()) {
        startDatePicker_->setEnabled(false);
        endDatePicker_->setEnabled(false);
    } else if (betweenRadio_->isChecked()) {
        monthSpin_->setEnabled(false);
    }
    if (frame_.App.MultiPstMode != 0) SetMultipleLayout(true);
    UpdateMailIdButtons();
    splitButton_->show();
    stopButton_->hide();
    statusLine_->hide();
    secondStatusLine_->hide();
    secondProgressBar_->hide();
    // The scan that ends a run has cleared the scan mode already: hide both.
    progressBar_->hide();
    busyAnimation_->hide();
    busyMovie_->stop();
    // A scan that ended with its list and tree shown makes its file the scanned one.
    if (frame_.MailIdListReady != 0 && frame_.LastScannedPath == scanningFile_.Path) {
        scannedFile_ = scanningFile_;
    }
}

void CHomeForm::DisableControlsForBatchRun() {
    for (QWidget* control : {static_cast<QWidget*>(byMailIdRadio_),
                             static_cast<QWidget*>(selectAndSplitRadio_),
                             static_cast<QWidget*>(byDateRadio_), static_cast<QWidget*>(bySizeRadio_),
                             static_cast<QWidget*>(fileList_), static_cast<QWidget*>(criteriaList_)}) {
        control->setEnabled(false);
    }
    stopButton_->show();
    statusLine_->show();
    if (frame_.ScanMode != 0) {
        progressBar_->show();
    } else {
        busyAnimation_->show();
        busyMovie_->start();
    }
    splitButton_->hide();
}

// ---- The form side of the UI port ------------------------------------------------------

void CHomeForm::SetControlText(FormControl control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(Control(control))) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QPushButton*>(Control(control))) {
        button->setText(text);
    }
}

void CHomeForm::ShowControl(FormControl control, bool visible) {
    QWidget* widget = Control(control);
    if (widget == nullptr) return;
    widget->setVisible(visible);
    if (control == FormControl::BusyAnimation) {
        if (visible) {
            busyMovie_->start();
        } else {
            busyMovie_->stop();
        }
    }
}

void CHomeForm::SetProgressRange(FormControl bar, int lower, int upper) {
    if (auto* progress = qobject_cast<QProgressBar*>(Control(bar))) progress->setRange(lower, upper);
}

void CHomeForm::SetProgressPosition(FormControl bar, int position) {
    if (auto* progress = qobject_cast<QProgressBar*>(Control(bar))) progress->setValue(position);
}

void CHomeForm::SetProgressStep(FormControl bar, int step) {
    if (auto* progress = qobject_cast<QProgressBar*>(Control(bar))) {
        progress->setProperty("step", step);
    }
}

void CHomeForm::StepProgress(FormControl bar) {
    auto* progress = qobject_cast<QProgressBar*>(Control(bar));
    if (progress == nullptr) return;
    const int step = progress->property("step").isValid() ? progress->property("step").toInt() : 1;
    // A full bar starts again from its beginning, as the system's bar does.
    int next = progress->value() + step;
    if (next > progress->maximum()) next = progress->minimum() + (next - progress->maximum());
    progress->setValue(next);
}

}  // namespace pelmora
