#include "ui/HomeForm.h"

#include <sys/stat.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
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
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/AppStrings.h"
#include "platform/UniqueFd.h"
#include "scan/FolderTree.h"
#include "scan/LayoutDetection.h"
#include "state/MainFrame.h"
#include "ui/ColumnFit.h"
#include "ui/CriteriaGrid.h"
#include "ui/DetectFile.h"
#include "ui/EditableList.h"
#include "ui/FormStrings.h"
#include "ui/HomeFormHost.h"
#include "ui/HomeFormParts.h"
#include "ui/JobFolder.h"
#include "ui/PstSearch.h"
#include "ui/ShownDates.h"
#include "ui/TreeViewCtrl.h"

// The form's pictures live in this static library; their resource is registered once.
static void InitFormResources() { Q_INIT_RESOURCE(ui); }

namespace pelmora {

// The drop zone: our picture; a click adds files.
class DropZoneWidget : public QWidget {
  public:
    explicit DropZoneWidget(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent),
          onClick_(std::move(onClick)),
          picture_(QStringLiteral(":/ui/dropzone.svg")) {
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

// Calls back on an event of a widget: its layout asked to change (a child shown or hidden), its
// size changed, or it got the focus.
class LayoutWatcher : public QObject {
  public:
    LayoutWatcher(QWidget* watched, QEvent::Type type, std::function<void()> changed)
        : QObject(watched), type_(type), changed_(std::move(changed)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) changed_();
        return QObject::eventFilter(watched, event);
    }

  private:
    QEvent::Type type_;
    std::function<void()> changed_;
};

namespace form_parts {

// One check box image of the list headers: 1 clear, 2 ticked, 3 partly ticked.
QIcon CheckImage(const QWidget* owner, int state) {
    const int side = owner->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QPixmap image(side, side);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, side, side);
    option.state = QStyle::State_Enabled | (state == 2   ? QStyle::State_On
                                            : state == 3 ? QStyle::State_NoChange
                                                         : QStyle::State_Off);
    owner->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, owner);
    return QIcon(image);
}

QIcon FolderImage(const QWidget* owner, int image) {
    QStyle* style = owner->style();
    switch (image) {
        case AppointmentsImage:
            return QIcon(QStringLiteral(":/ui/folder-calendar.svg"));
        case ContactsImage:
            return QIcon(QStringLiteral(":/ui/folder-contacts.svg"));
        case JournalImage:
            return QIcon(QStringLiteral(":/ui/folder-journal.svg"));
        case StickyNotesImage:
            return QIcon(QStringLiteral(":/ui/folder-notes.svg"));
        case TasksImage:
            return QIcon(QStringLiteral(":/ui/folder-tasks.svg"));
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

}  // namespace form_parts

using namespace form_parts;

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
    EmptyFileList();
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
    for (QWidget* control :
         {static_cast<QWidget*>(byDateRadio_), static_cast<QWidget*>(bySizeRadio_),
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
    workLayout_ = new QHBoxLayout(work);
    auto* workLayout = workLayout_;
    workLayout->setContentsMargins(0, 0, 0, 0);
    topStack_->addWidget(work);

    filesFrame_ = new QGroupBox(work);
    fileList_ = new QTreeWidget(filesFrame_);
    fileList_->setColumnCount(kFileListColumns);
    fileList_->setRootIsDecorated(false);
    fileList_->setUniformRowHeights(true);
    fileList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileList_->header()->setSectionsClickable(true);
    // Names give way in the middle; paths give way at their start (the column fitter draws
    // them), so that their end stays in view. The whole text is in the tooltip. Sizes and
    // times are never cut.
    fileList_->setTextElideMode(Qt::ElideMiddle);
    fileColumns_ = new ColumnFitter(
        fileList_, fileList_->header(),
        [](int column) {
            using Gives = ColumnFitter::Gives;
            switch (column) {
                case NameColumn:
                    return ColumnFitter::Column{Gives::Name};
                case PathColumn:
                    return ColumnFitter::Column{.Way = Gives::Path, .NameShownApart = true};
                case TimeColumn:
                    return ColumnFitter::Column{.TextHeading = true};
                default:
                    return ColumnFitter::Column{};
            }
        },
        PathColumn);
    connect(fileList_->header(), &QHeaderView::sectionClicked, this,
            &CHomeForm::OnFileListColumnClick);
    connect(fileList_, &QTreeWidget::itemChanged, this, &CHomeForm::OnFileCheckChanged);
    (new QVBoxLayout(filesFrame_))->addWidget(fileList_);
    workLayout->addWidget(filesFrame_, 1);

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
    // The note wraps to the width the options take; it never widens their pane.
    singlePstNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    optionLayout->addSpacing(8);
    optionLayout->addWidget(singlePstNote_);
    destinationLabel_ = new QLabel(optionFrame_);
    destinationEdit_ = new QLineEdit(optionFrame_);
    destinationEdit_->setReadOnly(true);
    // The field takes the width of its path, up to a bound; a longer path shows its end, the
    // folder chosen, and whole in the tooltip.
    connect(destinationEdit_, &QLineEdit::textChanged, this, [this](const QString& path) {
        destinationEdit_->setToolTip(path);
        const QFontMetrics font = destinationEdit_->fontMetrics();
        const int around =
            destinationEdit_->sizeHint().width() - font.horizontalAdvance(QString(17, u'x'));
        destinationEdit_->setMinimumWidth(std::min(
            font.horizontalAdvance(path) + std::max(around, 0) + 2 * font.averageCharWidth(),
            font.averageCharWidth() * 50));
        destinationEdit_->setCursorPosition(static_cast<int>(path.size()));
        // The panes make room for the wider options now, not at the next change of option,
        // which would then move them.
        if (workLayout_ != nullptr) {
            optionFrame_->layout()->invalidate();
            workLayout_->invalidate();
            workLayout_->activate();
        }
    });
    browseButton_ = new QPushButton(optionFrame_);
    connect(browseButton_, &QPushButton::clicked, this, &CHomeForm::OnBrowseDestination);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(destinationEdit_, 1);
    destinationRow->addWidget(browseButton_);
    optionLayout->addWidget(destinationLabel_);
    optionLayout->addLayout(destinationRow);
    optionLayout->addStretch(1);
    workLayout->addWidget(optionFrame_, 0);

    // Criteria: one of the description frame (dates or size), the selection frame (mail IDs
    // or folders) and the criteria grid of several files shows at a time.
    criteriaArea_ = new QWidget(work);
    auto* criteriaArea = criteriaArea_;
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
    startDatePicker_ = new DatePicker(dateCriteria_);
    endDatePicker_ = new DatePicker(dateCriteria_);
    for (DatePicker* picker : {startDatePicker_, endDatePicker_}) {
        picker->setDateRange(earliest, LocalToday());
        picker->setDate(LocalToday());
        ShowTypedDateRefusals(*picker, frame_);
        // A window left open past midnight offers the new day once the field is used.
        new LayoutWatcher(picker, QEvent::FocusIn, [this] { FollowToday(); });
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
    criteriaGrid_ = new CCriteriaGrid(
        frame_,
        {[this](QWidget* owner, const QString& title, const QString& startFolder) {
             return host_->ChooseFolder(owner, title, startFolder);
         },
         {}},
        criteriaFrame_);
    criteriaList_ = criteriaGrid_->List();
    gridLayout->addWidget(criteriaHelp_);
    gridLayout->addWidget(criteriaList_, 1);
    criteriaLayout->addWidget(criteriaFrame_, 1);
    criteriaLayout->addStretch(0);
    workLayout->addWidget(criteriaArea, 1);
    new LayoutWatcher(criteriaArea, QEvent::LayoutRequest, [this] { FitPanes(); });
    new LayoutWatcher(work, QEvent::Resize, [this] { FitPanes(); });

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
        case FormControl::DestinationEdit:
            return destinationEdit_;
        case FormControl::MailIdList:
            return mailIdList_;
        case FormControl::MailIdSearchEdit:
            return mailIdSearch_;
        case FormControl::FindButton:
            return findButton_;
        case FormControl::SelectAllButton:
            return selectAllButton_;
        case FormControl::UnselectAllButton:
            return unselectAllButton_;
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
    criteriaGrid_->ApplyLanguage();
    ApplyLanguageToDates();
    destinationLabel_->setText(FormText(IdDestinationLabel));
    browseButton_->setText(FormText(IdBrowse));
    optionFrame_->setTitle(FormText(IdOptionFrame));
    // Labels show a doubled "&" as it is; only buttons take it as one.
    singlePstNote_->setText(
        FormText(IdSinglePstNote).replace(QLatin1String("&&"), QLatin1String("&")));
    selectAllButton_->setText(FormText(IdSelectAll));
    unselectAllButton_->setText(FormText(IdUnselectAll));
    findButton_->setText(FormText(IdFind));
    if (!frame_.Job.MultiPstMode) {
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
    fileColumns_->SetHeadings({QString(), FormText(IdFileName), FormText(IdSize),
                               FormText(IdModificationDate), FormText(IdPath)});
    FitFileColumns();
    RefreshHeaderImage();
    // The criteria grid's help text follows the grid's kind.
    if (frame_.Job.Mode == SplitMode::Date) {
        criteriaHelp_->setText(FormText(IdDateHelp));
    } else if (frame_.Job.Mode == SplitMode::Size) {
        criteriaHelp_->setText(FormText(IdSizeHelp));
    }
    mailIdList_->setToolTip(FormText(IdMailIds));
    if (folderTree_->RootItem != nullptr) folderTree_->RootItem->setText(0, FormText(IdRootItem));
}

// Month and weekday names follow the display language (QLocale's default); the values stay.
void CHomeForm::ApplyLanguageToDates() {
    for (DatePicker* picker : {startDatePicker_, endDatePicker_}) {
        picker->ApplyLanguage();
        // Wide enough for the longest month name, not only today's.
        const int shown = picker->fontMetrics().horizontalAdvance(picker->text());
        picker->setMinimumWidth(picker->sizeHint().width() +
                                std::max(0, WidestShownDate(picker->fontMetrics()) - shown));
    }
    for (int i = 0; i < fileList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = fileList_->topLevelItem(i);
        // A size is written with the language's decimal separator; "0" is a file that could not
        // be read, no size.
        if (row->text(SizeColumn) != QLatin1String("0"))
            row->setText(SizeColumn,
                         ShownByteSize(row->data(SizeColumn, Qt::UserRole).toLongLong()));
        const QVariant modified = row->data(TimeColumn, kModifiedRole);
        if (!modified.isValid()) continue;
        row->setText(TimeColumn, FileTimeText(modified.toLongLong()));
        row->setToolTip(TimeColumn, FileTimeWholeText(modified.toLongLong()));
    }
    FitFileColumns();
}

// The file list's texts changed: its columns and then the panes' shares follow.
void CHomeForm::FitFileColumns() {
    fileColumns_->Fit();
    FitPanes();
}

// The panes share the width by what they hold: the options take what their texts need; the
// file list and the criteria grid each get what their columns need at least and then, level by
// level as their columns do, their names, their times and everything else whole; the mail-ID list
// takes as much as the file list, the folder tree what the file list's columns leave, and the
// dates or size of one file only their own.
void CHomeForm::FitPanes() {
    // What a pane takes around its list: its frame's margins, the list's frame and a scroll bar.
    const auto around = [](const QWidget* pane, const QAbstractScrollArea* list) {
        const QMargins margins = pane->layout()->contentsMargins();
        return margins.left() + margins.right() + 2 * list->frameWidth() +
               list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    };
    // The dates and the size of one file take one width, the wider of the two: the options
    // beside them stay where they are as the user moves between By Date and By Size.
    // Around them: the layout's margins and the group box's own frame.
    const QMargins description =
        descriptionFrame_->layout()->contentsMargins() + descriptionFrame_->contentsMargins();
    descriptionFrame_->setMinimumWidth(
        std::max(dateCriteria_->sizeHint().width(), sizeCriteria_->sizeHint().width()) +
        description.left() + description.right());
    ColumnNeed files = fileColumns_->Need();
    files += around(filesFrame_, fileList_);
    filesFrame_->setMinimumWidth(files.Width[LeastLevel]);
    // The file list and the pane beside it share what the options leave, by what each needs.
    const auto shareWithFiles = [&](const ColumnNeed& beside) {
        const int room = workLayout_->parentWidget()->width() - optionFrame_->sizeHint().width() -
                         2 * workLayout_->spacing();
        const std::vector<int> widths = ShareWidth({files, beside}, room, 1);
        workLayout_->setStretchFactor(filesFrame_, std::max(1, widths[0]));
        workLayout_->setStretchFactor(criteriaArea_, std::max(1, widths[1]));
    };
    if (criteriaFrame_->isVisibleTo(criteriaArea_)) {
        ColumnNeed grid = criteriaGrid_->Need();
        grid += around(criteriaFrame_, criteriaList_);
        criteriaArea_->setMinimumWidth(grid.Width[LeastLevel]);
        shareWithFiles(grid);
        return;
    }
    criteriaArea_->setMinimumWidth(0);
    if (folderTree_->isVisibleTo(criteriaArea_) && selectFrame_->isVisibleTo(criteriaArea_)) {
        // The folder tree takes its least and what the file list leaves once its columns have
        // what they want.
        ColumnNeed tree;
        tree.Width.fill(selectFrame_->minimumSizeHint().width());
        shareWithFiles(tree);
        return;
    }
    workLayout_->setStretchFactor(filesFrame_, 1);
    workLayout_->setStretchFactor(criteriaArea_, selectFrame_->isVisibleTo(criteriaArea_) ? 1 : 0);
}

void CHomeForm::CheckOnlyRadio(SplitChoice choice) {
    for (QRadioButton* radio : {byDateRadio_, bySizeRadio_, byMailIdRadio_, selectAndSplitRadio_}) {
        radio->setChecked(radio == OptionRadio(choice));
    }
}

void CHomeForm::RestoreOptionRadios() { CheckOnlyRadio(static_cast<SplitChoice>(frame_.Job.Mode)); }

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
    ShowDestination(true);
}

void CHomeForm::ShowCriteriaGrid(int helpId) {
    descriptionFrame_->hide();
    selectFrame_->hide();
    criteriaHelp_->setText(FormText(helpId));
    criteriaFrame_->show();
    ShowDestination(false);
}

void CHomeForm::ShowDestination(bool visible) {
    destinationLabel_->setVisible(visible);
    destinationEdit_->setVisible(visible);
    browseButton_->setVisible(visible);
}

// The single-file layout of By Date (dates) or By Size.
void CHomeForm::LayOutSingleCriteria(bool dates) {
    singlePstNote_->hide();
    if (dates) {
        ShowDateLayout(true);
    } else {
        ShowSizeLayout(true);
    }
    selectFrame_->hide();
    criteriaFrame_->hide();
    ShowDestination(true);
}

void CHomeForm::OnByDate() {
    if (BatchRefusesOption(true)) return;
    CheckOnlyRadio(SplitChoice::ByDate);
    frame_.Job.Mode = SplitMode::Date;
    if (frame_.Job.MultiPstMode) {
        frame_.Scan.MailIdListReady = false;
        FillCriteriaGrid();
        ShowCriteriaGrid(IdDateHelp);
    } else {
        LayOutSingleCriteria(true);
        // The range the user set stays through a change of files or options: only a form
        // that shows no range yet starts from "In last".
        if (!inLastRadio_->isChecked() && !betweenRadio_->isChecked()) OnInLastMonths();
    }
    frame_.Run.ScanMode = false;
    frame_.Job.UseFolderSelection = false;
}

void CHomeForm::OnBySize() {
    if (BatchRefusesOption(false)) return;
    CheckOnlyRadio(SplitChoice::BySize);
    frame_.Job.Mode = SplitMode::Size;
    if (frame_.Job.MultiPstMode) {
        FillCriteriaGrid();
        ShowCriteriaGrid(IdSizeHelp);
    } else {
        LayOutSingleCriteria(false);
        FillSplitSizeCombo();
        sizeCombo_->setCurrentIndex(0);
    }
    frame_.Run.ScanMode = false;
    frame_.Job.UseFolderSelection = false;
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
    FollowToday();
    for (QDateEdit* picker : {startDatePicker_, endDatePicker_}) {
        picker->setDate(LocalToday());
        picker->setEnabled(false);
    }
}

void CHomeForm::OnBetweenDates() {
    inLastRadio_->setChecked(false);
    betweenRadio_->setChecked(true);
    FollowToday();
    for (QDateEdit* picker : {startDatePicker_, endDatePicker_}) {
        picker->setDate(LocalToday());
        picker->setEnabled(true);
    }
    monthSpin_->setEnabled(false);
}

// The latest day the pickers allow is today, read again whenever a picker is used or a split
// starts; "In last" shows the day its months end on.
void CHomeForm::FollowToday() {
    const QDate today = LocalToday();
    for (DatePicker* picker : {startDatePicker_, endDatePicker_}) {
        // Only a new day moves the limit, so that no text being typed is put back.
        if (picker->maximumDate() != today) picker->setMaximumDate(today);
        if (inLastRadio_->isChecked() && picker->date() != today) picker->setDate(today);
    }
}

// By Mail ID and Select && Split need a scan of the checked file; returns true when the
// option is taken (a scan is started or the last one still holds).
bool CHomeForm::ScanChoiceAsked(SplitChoice choice) {
    // The click has already checked the radio; until the option is taken the form keeps
    // showing the one in force, so no question is asked with two options checked.
    RestoreOptionRadios();
    if (fileList_->topLevelItemCount() == 0 || CountCheckedFiles() == 0) {
        Ask(IdSelectPstCaption, IdSelectSourcePst, MessageBoxKind::Information, true);
        return false;
    }
    const std::string path = CheckedFilePath();
    if (frame_.Job.MultiPstMode) return false;
    const bool mailIds = choice == SplitChoice::ByMailId;
    if (mailIds) frame_.Job.UseFolderSelection = false;
    // The same file only when the path is exactly the scanned one and the file is unchanged.
    const bool sameFile = !frame_.Scan.LastScannedPath.empty() &&
                          frame_.Scan.LastScannedPath == path && IdentityOf(path) == scannedFile_;
    const int caption = mailIds ? IdSelectMailIdsFrame : IdSelectFoldersFrame;
    if (sameFile) {
        frame_.Job.Mode = static_cast<SplitMode>(choice);
        CheckOnlyRadio(choice);
        ShowSelectLayout(caption, mailIds);
        return true;
    }
    if (Ask(IdSplitPstCaption, IdScanQuestion, MessageBoxKind::Question, false) != 1) return false;
    frame_.Scan.LastScannedPath.clear();
    ClearScanLists();
    frame_.Run.ScanMode = true;
    frame_.Scan.MailIdListReady = false;
    CheckOnlyRadio(choice);
    frame_.Job.Mode = static_cast<SplitMode>(choice);
    ShowSelectLayout(caption, mailIds);
    OnSplit();
    return true;
}

void CHomeForm::OnByMailId() { ScanChoiceAsked(SplitChoice::ByMailId); }

void CHomeForm::OnSelectAndSplit() { ScanChoiceAsked(SplitChoice::SelectAndSplit); }

// ---- Mail-ID list ----------------------------------------------------------------------

void CHomeForm::ClearScanLists() {
    frame_.Scan.ScannedMailIds.clear();
    mailIdList_->clear();
    folderTree_->clear();
    folderTree_->RootItem = nullptr;
    treeItems_.clear();
    frame_.Scan.TreeItemMap.clear();
    frame_.Scan.TreeRootItem = 0;
    UpdateMailIdButtons();
}

void CHomeForm::FillMailIdList() {
    mailIdList_->clear();
    for (const auto& entry : frame_.Scan.ScannedMailIds) {
        auto* row = new QListWidgetItem(QString::fromStdString(entry.first));
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
        mailIdList_->addItem(row);
    }
    frame_.Scan.MailIdListReady = true;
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
    for (int i = 0; i < mailIdList_->count(); ++i)
        mailIdList_->item(i)->setCheckState(Qt::Unchecked);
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
    auto* root = new QTreeWidgetItem(QStringList{FormText(IdRootItem)});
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
    frame_.Scan.TreeRootItem = handle;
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

void CHomeForm::SetTreeItemFolder(TreeItemHandle handle, uint64_t folderId, int stateImage,
                                  bool holdsItems) {
    QTreeWidgetItem* item = TreeItemOf(handle);
    if (item == nullptr) return;
    item->setData(0, kFolderIdRole, QVariant::fromValue<qulonglong>(folderId));
    CTreeViewCtrl::SetCheckState(item, stateImage);
    CTreeViewCtrl::SetHoldsItems(item, holdsItems);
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

// The walk reads each folder's tick from the job, never from the widget: whether its own
// items are chosen, whatever its box shows of its subfolders.
void CHomeForm::SnapshotTreeChecks() {
    frame_.Job.FolderTicks.clear();
    for (const auto& [id, record] : frame_.Scan.TreeItemMap) {
        const QTreeWidgetItem* item = TreeItemOf(record.Item);
        frame_.Job.FolderTicks[id] =
            item && CTreeViewCtrl::OwnItemsChosen(item) ? TickState::Ticked : TickState::Clear;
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
    const QString folder =
        host_->ChooseFolder(this, FormText(IdSelectDestinationTitle), destinationEdit_->text());
    if (folder.isNull()) return;
    if (folder.isEmpty()) {
        destinationEdit_->clear();
        Ask(IdSelectDestinationCaption, IdSelectValidDestination, MessageBoxKind::Information,
            true);
        return;
    }
    destinationEdit_->setText(folder);
}

void CHomeForm::OnStop() {
    if (searching_)
        AskStopSearch();
    else
        host_->RequestStop();
}

// ---- Idle and running ------------------------------------------------------------------

void CHomeForm::SetRunControlsEnabled(bool enabled) {
    for (QWidget* control :
         {static_cast<QWidget*>(byMailIdRadio_),    static_cast<QWidget*>(selectAndSplitRadio_),
          static_cast<QWidget*>(byDateRadio_),      static_cast<QWidget*>(bySizeRadio_),
          static_cast<QWidget*>(fileList_),         static_cast<QWidget*>(browseButton_),
          static_cast<QWidget*>(selectAllButton_),  static_cast<QWidget*>(unselectAllButton_),
          static_cast<QWidget*>(mailIdSearch_),     static_cast<QWidget*>(findButton_),
          static_cast<QWidget*>(mailIdList_),       static_cast<QWidget*>(folderTree_),
          static_cast<QWidget*>(inLastRadio_),      static_cast<QWidget*>(monthSpin_),
          static_cast<QWidget*>(betweenRadio_),     static_cast<QWidget*>(startDatePicker_),
          static_cast<QWidget*>(endDatePicker_),    static_cast<QWidget*>(sizeCombo_),
          static_cast<QWidget*>(destinationLabel_), static_cast<QWidget*>(destinationEdit_),
          static_cast<QWidget*>(monthsLabel_),      static_cast<QWidget*>(andLabel_),
          static_cast<QWidget*>(sizeLabel_)}) {
        control->setEnabled(enabled);
    }
}

// Stop, the status line and the scan's progress bar or the split's busy animation take the
// Split button's place while a run goes.
void CHomeForm::ShowRunningControls() {
    stopButton_->show();
    statusLine_->show();
    if (frame_.Run.ScanMode) {
        progressBar_->show();
    } else {
        busyAnimation_->show();
        busyMovie_->start();
    }
    splitButton_->hide();
}

void CHomeForm::DisableControlsForRun() {
    SetRunControlsEnabled(false);
    ShowRunningControls();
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
    if (frame_.Job.MultiPstMode) SetMultipleLayout(true);
    // A listing that was stopped (still in scan mode) shows nothing of what it had found: the
    // folders the tree had taken in so far, or a tree whose addresses never came, would read
    // as the file's.
    if (frame_.Run.ScanMode && frame_.Run.StopRequested) ClearScanLists();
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
    if (frame_.Scan.MailIdListReady && frame_.Scan.LastScannedPath == scanningFile_.Path) {
        scannedFile_ = scanningFile_;
    }
}

void CHomeForm::DisableControlsForBatchRun() {
    for (QWidget* control :
         {static_cast<QWidget*>(byMailIdRadio_), static_cast<QWidget*>(selectAndSplitRadio_),
          static_cast<QWidget*>(byDateRadio_), static_cast<QWidget*>(bySizeRadio_),
          static_cast<QWidget*>(fileList_), static_cast<QWidget*>(criteriaList_)}) {
        control->setEnabled(false);
    }
    ShowRunningControls();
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

void CHomeForm::EnableControl(FormControl control, bool enabled) {
    if (QWidget* widget = Control(control)) widget->setEnabled(enabled);
}

int CHomeForm::MailIdListCount() const { return mailIdList_->count(); }

void CHomeForm::SetProgressRange(FormControl bar, int lower, int upper) {
    if (auto* progress = qobject_cast<QProgressBar*>(Control(bar)))
        progress->setRange(lower, upper);
}

void CHomeForm::SetProgressPosition(FormControl bar, int position) {
    if (auto* progress = qobject_cast<QProgressBar*>(Control(bar))) progress->setValue(position);
}

void CHomeForm::SetProgressStep(FormControl bar, int step) {
    if (auto* progress = qobject_cast<QProgressBar*>(Control(bar))) {
        progress->setProperty("step", step);
    }
}

void CHomeForm::StepProgress(FormControl bar, int steps) {
    auto* progress = qobject_cast<QProgressBar*>(Control(bar));
    if (progress == nullptr || steps <= 0) return;
    const int64_t step =
        progress->property("step").isValid() ? progress->property("step").toInt() : 1;
    // A full bar starts again from its beginning, as the system's bar does: a step past the
    // end goes on from the start by what was left over. The bar moves once, however many steps
    // came, so that a worker's thousands of steps cost one drawing.
    const int64_t low = progress->minimum();
    const int64_t span = int64_t(progress->maximum()) - low;
    const int64_t moved = int64_t(progress->value()) - low + step * steps;
    if (span <= 0 || moved <= span) {
        progress->setValue(static_cast<int>(low + moved));
        return;
    }
    progress->setValue(static_cast<int>(low + (moved - 1) % span + 1));
}

}  // namespace pelmora
