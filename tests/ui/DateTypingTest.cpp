// Dates typed as a user types them, in each of the six languages: into the home form's two
// pickers and into the criteria grid's date cells, by clicks and key presses only. A date typed
// over the whole text, in the form the field shows or in the language's digits, becomes that
// date; a click on one part of the date and typing replaces that part; what reads as no date of
// the field's range is refused with a message and the field keeps its date. Then a By Date
// split from the window with typed dates, the last still being typed when the ribbon's Split is
// clicked, writes the mails of that day and no other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "CriteriaGridDriver.h"
#include "FormTestSupport.h"
#include "WindowRig.h"
#include "app/BatchSaveDialog.h"
#include "app/Commands.h"
#include "platform/LocalMidnight.h"
#include "support/Fixtures.h"
#include "ui/CriteriaGrid.h"
#include "ui/EditableList.h"
#include "ui/FormStrings.h"
#include "ui/ShownDates.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;
using namespace grid_columns;

struct Language {
    const char* Code;
    const char* Digits;      // how the language writes a date in digits
    const char* MonthStart;  // the start of March's name, where the month shows by name
};
constexpr Language kLanguages[] = {{"en", "M/d/yyyy", "mar"},
                                   {"fr", "dd/MM/yyyy", "mars"},
                                   {"de", "dd.MM.yyyy", "m\xc3\xa4r"},
                                   {"it", "dd/MM/yyyy", "mar"},
                                   {"es", "d/M/yyyy", "mar"},
                                   {"ja",
                                    "yyyy\xe5\xb9\xb4M\xe6\x9c\x88"
                                    "d\xe6\x97\xa5",
                                    ""}};

// The display language for one test, English again after it.
class DisplayLanguage {
  public:
    explicit DisplayLanguage(const char* code) { QLocale::setDefault(QLocale(code)); }
    ~DisplayLanguage() { QLocale::setDefault(before_); }

  private:
    QLocale before_;
};

std::string Iso(const QDate& date) { return date.toString(Qt::ISODate).toStdString(); }

// Types a text key by key, letters outside ASCII too, as a keyboard with them would.
void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        const auto key = c.unicode() <= 0xFF ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
    }
}

QString Shown(const QDateEdit* picker, const QDate& date) {
    return QLocale().toString(date, picker->displayFormat());
}

// A mouse click where the window system would deliver it: to the innermost widget there.
void ClickAt(QWidget* widget, const QPoint& at) {
    QWidget* target = widget->childAt(at);
    if (target == nullptr) target = widget;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, at));
}

// Inside the text of one part of the date the picker shows.
QPoint PointOfPart(QDateEdit* picker, QDateTimeEdit::Section section) {
    const QChar letter = section == QDateTimeEdit::DaySection     ? u'd'
                         : section == QDateTimeEdit::MonthSection ? u'M'
                                                                  : u'y';
    const QString format = picker->displayFormat();
    const QString before = QLocale().toString(picker->date(), format.left(format.indexOf(letter)));
    auto* text = picker->findChild<QLineEdit*>();
    for (int x = 0; x < text->width(); ++x) {
        const QPoint at(x, text->height() / 2);
        if (text->cursorPositionAt(at) == before.size() + 1) return text->mapTo(picker, at);
    }
    ADD_FAILURE() << "no place for part " << section;
    return {};
}

// Click into the field, select all, type, then a key (Tab leaves the field).
void TypeWholeDate(QDateEdit* picker, const QString& typed, Qt::Key then = Qt::Key_Tab) {
    ClickAt(picker, PointOfPart(picker, QDateTimeEdit::DaySection));
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    Type(picker, typed);
    QTest::keyClick(picker, then);
}

// Click on one part of the date and type over it.
void TypeOverPart(QDateEdit* picker, QDateTimeEdit::Section section, const QString& typed) {
    ClickAt(picker, PointOfPart(picker, section));
    Type(picker, typed);
}

std::string Refusal(int textId, const QStringList& args = {}) {
    QString text = FormText(textId).trimmed();
    for (const QString& arg : args) text = text.arg(arg);
    return (FormText(IdProductName) + ": " + text).toStdString();
}

// Drops two files that the form lists without reading them, each in a folder of its own, so
// that the grid shows a row for each.
void DropTwoUnreadFiles(FormRig& rig, const fs::path& folder) {
    QStringList paths;
    for (const char* name : {"one", "two"}) {
        fs::create_directories(folder / name);
        const fs::path file = folder / name / (std::string(name) + ".pst");
        std::ofstream(file) << "not read here";
        paths << QString::fromStdString(file.string());
    }
    rig.Drop(paths);
}

// One sample dropped, By Date and Between chosen, and the form's window active: its date fields
// take what is typed.
void ShowBetweenDates(FormRig& rig) {
    rig.Drop({QString::fromStdString(Fixture("contacts.pst").string())});
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    rig.Form.BetweenRadio()->click();
    rig.Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.Form));
}

// The messages asked once the events that ended the typing are over.
std::vector<std::string> AskedAfterEvents(FormRig& rig) {
    QCoreApplication::processEvents();
    return rig.TakeAsked();
}

// The forms a typed date may take beyond the field's own, and what reads as no date.
TEST(DateTyping, TypedTextsReadAsTheDatesTheySay) {
    const struct {
        const char* Language;
        const char* Typed;
        QDate Read;  // invalid: no date
    } cases[] = {
        {"en", "24 July 2012", {2012, 7, 24}},
        {"en", "Jul 24, 2012", {2012, 7, 24}},
        {"en", "Tuesday, 24 Jul 12", {2012, 7, 24}},
        {"en", "7/24/2012", {2012, 7, 24}},
        {"en", "24/7/2012", {2012, 7, 24}},  // the only reading
        {"en", "5/7/2012", {2012, 5, 7}},    // the language's order
        {"en", "2012-07-24", {2012, 7, 24}},
        {"fr", "5/7/2012", {2012, 7, 5}},
        {"fr", "24 fevrier 2012", {2012, 2, 24}},  // without the accent
        {"fr", "24 jui 2012", {}},                 // June or July
        {"de", "24. Jul 2012", {2012, 7, 24}},     // English names too
        {"de", "24.7.12", {2012, 7, 24}},
        {"es", "24 de julio de 2012", {2012, 7, 24}},
        {"it", "24 luglio 2012", {2012, 7, 24}},
        {"ja",
         "2012\xe5\xb9\xb4"
         "7\xe6\x9c\x88"
         "24\xe6\x97\xa5",
         {2012, 7, 24}},
        {"ja", "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x91\xef\xbc\x92/7/24", {2012, 7, 24}},
        {"en", "24 Jul", {}},
        {"en", "24 Jul 2012 10:30", {}},
        {"en", "30 Feb 2012", {}},
        {"en", "24 Jul 201", {}},
        {"en", "24 Jux 2012", {}},
        {"en", "13/13/2012", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Iso(ReadTypedDate(QString::fromUtf8(c.Typed), QLocale(c.Language))), Iso(c.Read))
            << c.Language << " " << c.Typed;
    }
}

TEST(DateTyping, TheFormsPickersTakeTheDatesTypedInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.Code);
        DisplayLanguage shown(language.Code);
        FormRig rig;
        ASSERT_NO_FATAL_FAILURE(ShowBetweenDates(rig));
        QDateEdit* start = rig.Form.StartDatePicker();
        QDateEdit* end = rig.Form.EndDatePicker();
        const QDate today = start->date();

        // The whole date as the field shows it, then Tab: the next field, which is untouched.
        const QDate day(2012, 7, 24);
        TypeWholeDate(start, Shown(start, day));
        EXPECT_EQ(Iso(start->date()), Iso(day));
        EXPECT_EQ(start->text().toStdString(), Shown(start, day).toStdString());
        EXPECT_EQ(QApplication::focusWidget(), end);
        EXPECT_EQ(Iso(end->date()), Iso(today));
        // Tab selected all of it: typed over at once, in the language's digits, then Enter.
        const QDate later(2012, 8, 3);
        Type(end, QLocale::c().toString(later, language.Digits));
        QTest::keyClick(end, Qt::Key_Return);
        EXPECT_EQ(Iso(end->date()), Iso(later));
        EXPECT_EQ(end->text().toStdString(), Shown(end, later).toStdString());

        // One part at a time: a click on it, and the new value typed over it.
        TypeOverPart(start, QDateTimeEdit::DaySection, "9");
        EXPECT_EQ(Iso(start->date()), Iso(QDate(2012, 7, 9)));
        TypeOverPart(start, QDateTimeEdit::YearSection, "2019");
        EXPECT_EQ(Iso(start->date()), Iso(QDate(2019, 7, 9)));
        TypeOverPart(start, QDateTimeEdit::MonthSection, "11");
        EXPECT_EQ(Iso(start->date()), Iso(QDate(2019, 11, 9)));
        if (*language.MonthStart != '\0') {
            TypeOverPart(start, QDateTimeEdit::MonthSection,
                         QString::fromUtf8(language.MonthStart));
            EXPECT_EQ(Iso(start->date()), Iso(QDate(2019, 3, 9)));
        }
        // Tab moves on to the next part, and from the last one out of the field.
        const QDate typedByParts = start->date();
        for (int part = start->currentSectionIndex(); part < start->sectionCount(); ++part)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), end);
        EXPECT_EQ(Iso(start->date()), Iso(typedByParts));
        EXPECT_TRUE(AskedAfterEvents(rig).empty());

        // A date pasted over the whole text.
        QApplication::clipboard()->setText(QLocale::c().toString(later, language.Digits));
        ClickAt(start, PointOfPart(start, QDateTimeEdit::YearSection));
        QTest::keyClick(start, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(start, Qt::Key_Tab);
        const QDate before = start->date();
        EXPECT_EQ(Iso(before), Iso(later));

        // What reads as no date, or as one outside the pickers' range, is refused with a
        // message; the field shows its date again.
        const struct {
            QString Typed;
            std::string Message;
        } refused[] = {
            {"24 xyz 2012", Refusal(IdTypedNotADate, {"24 xyz 2012", Shown(start, before)})},
            {"31/02/2012", Refusal(IdTypedNotADate, {"31/02/2012", Shown(start, before)})},
            {Shown(start, QDate(1999, 12, 31)), Refusal(IdDateBefore2000)},
            {Shown(start, today.addDays(1)), Refusal(IdTypedAfterLatest, {Shown(start, today)})},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.Typed.toStdString());
            TypeWholeDate(start, r.Typed);
            EXPECT_EQ(Iso(start->date()), Iso(before));
            EXPECT_EQ(start->text().toStdString(), Shown(start, before).toStdString());
            EXPECT_EQ(AskedAfterEvents(rig), std::vector<std::string>{r.Message});
        }
    }
}

// Dates typed under Between stay while a second file is added and its tick cleared again; the
// Home command still starts the form afresh from "In last" and today.
TEST(DateTyping, TypedDatesStayWhenASecondFileComesAndGoes) {
    FormRig rig;
    ASSERT_NO_FATAL_FAILURE(ShowBetweenDates(rig));
    QDateEdit* start = rig.Form.StartDatePicker();
    QDateEdit* end = rig.Form.EndDatePicker();
    const QDate today = start->date();
    const QDate first(2012, 7, 24);
    const QDate last(2013, 2, 3);
    TypeWholeDate(start, Shown(start, first));
    TypeWholeDate(end, Shown(end, last));
    ASSERT_EQ(Iso(start->date()), Iso(first));
    ASSERT_EQ(Iso(end->date()), Iso(last));

    rig.Drop({QString::fromStdString(Fixture("msgInMsg.pst").string())});
    ASSERT_EQ(rig.Form.FileRowCount(), 2);
    ASSERT_TRUE(rig.Form.CriteriaList()->isVisible());
    ClickFileCheckBox(rig.Form, 1);
    ASSERT_EQ(rig.Form.FileList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    ASSERT_FALSE(rig.Form.CriteriaList()->isVisible());
    EXPECT_TRUE(rig.Form.BetweenRadio()->isChecked());
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(Iso(start->date()), Iso(first));
    EXPECT_EQ(Iso(end->date()), Iso(last));

    rig.Form.ResetHome();
    rig.Drop({QString::fromStdString(Fixture("contacts.pst").string())});
    EXPECT_FALSE(rig.Form.BetweenRadio()->isChecked());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(Iso(start->date()), Iso(today));
    EXPECT_EQ(Iso(end->date()), Iso(today));
}

TEST(DateTyping, TheGridsDateCellsTakeTheDatesTypedInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.Code);
        DisplayLanguage shown(language.Code);
        ScratchDir dir("date-typing");
        FormRig rig;
        DropTwoUnreadFiles(rig, dir.Path);
        rig.Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.Form));
        CCriteriaGrid& grid = *rig.Form.CriteriaGrid();
        CListCtrlFileDetails* list = grid.List();
        ASSERT_EQ(list->rowCount(), 2);
        GridDriver drive(grid);
        QDateEdit* picker = grid.CriteriaDatePicker();
        const auto midnight = [](const QDate& d) { return qlonglong(LocalMidnightOf(d)); };
        const qlonglong today = list->CellValue(0, DateEnd).toLongLong();

        // A start date typed as the cell shows dates as soon as the cell's picker opens, then
        // Tab; the end date in digits over all of its text.
        drive.Click(0, DateStart);
        ASSERT_TRUE(picker->isVisible());
        Type(picker, Shown(picker, QDate(2019, 1, 1)));
        QTest::keyClick(picker, Qt::Key_Tab);
        EXPECT_FALSE(list->Editing());
        EXPECT_EQ(list->CellValue(0, DateStart).toLongLong(), midnight(QDate(2019, 1, 1)));
        EXPECT_EQ(list->CellText(0, DateStart).toStdString(),
                  CCriteriaGrid::DateText(midnight({2019, 1, 1})).toStdString());
        drive.Click(0, DateEnd);
        TypeWholeDate(picker, QLocale::c().toString(QDate(2019, 1, 31), language.Digits));
        EXPECT_EQ(list->CellValue(0, DateEnd).toLongLong(), midnight(QDate(2019, 1, 31)));
        EXPECT_EQ(list->CellValue(1, DateEnd).toLongLong(), today);

        // A click on the year in the cell's picker, a year typed over it, Enter.
        drive.Click(1, DateStart);
        const QDate opened = picker->date();
        TypeOverPart(picker, QDateTimeEdit::YearSection, "2018");
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_FALSE(list->Editing());
        EXPECT_EQ(list->CellValue(1, DateStart).toLongLong(),
                  midnight(QDate(2018, opened.month(), std::min(opened.day(), 28))));

        // No date: refused with a message, the cell keeps its date.
        drive.Click(1, DateEnd);
        TypeWholeDate(picker, "not a date");
        EXPECT_FALSE(list->Editing());
        EXPECT_EQ(list->CellValue(1, DateEnd).toLongLong(), today);
        EXPECT_EQ(AskedAfterEvents(rig),
                  std::vector<std::string>{
                      Refusal(IdTypedNotADate, {"not a date", CCriteriaGrid::DateText(today)})});
    }
}

// The languages whose forms the tests of a date refused or typed into a part go through: the
// month by name, by name with a point, and by number with the year first.
constexpr const char* kSomeLanguages[] = {"en", "de", "ja"};

// 31 February in the form the field shows dates.
QString NoSuchDay(const QDateEdit* picker) {
    return Shown(picker, QDate(2012, 2, 28)).replace(QStringLiteral("28"), QStringLiteral("31"));
}

// Another window has the focus, as a dialog just closed leaves it: the form's window becomes
// active again only once a click into it has been handled.
class AnotherWindowActive {
  public:
    AnotherWindowActive() {
        other_.show();
        other_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other_));
    }
    void GiveBackTo(QWidget* window) {
        other_.close();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

  private:
    QWidget other_;
};

// A click on one part of a form's date, then a whole date typed: it becomes that date, from
// whichever part it was typed into; what reads as no date is refused with its message and the
// field keeps the date it showed before.
TEST(DateTyping, AWholeDateTypedIntoOnePartIsTakenWhole) {
    for (const char* code : kSomeLanguages) {
        SCOPED_TRACE(code);
        DisplayLanguage shown(code);
        FormRig rig;
        ASSERT_NO_FATAL_FAILURE(ShowBetweenDates(rig));
        QDateEdit* start = rig.Form.StartDatePicker();
        const QDate before(2019, 11, 9);
        const QDate day(2012, 7, 24);
        for (const auto part :
             {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection, QDateTimeEdit::YearSection}) {
            SCOPED_TRACE(part);
            start->setDate(before);
            TypeOverPart(start, part, Shown(start, day));
            QTest::keyClick(start, Qt::Key_Tab);
            EXPECT_EQ(Iso(start->date()), Iso(day));
            EXPECT_EQ(start->text().toStdString(), Shown(start, day).toStdString());
        }
        EXPECT_TRUE(AskedAfterEvents(rig).empty());

        TypeOverPart(start, QDateTimeEdit::DaySection, QStringLiteral("31 Jux 2012"));
        QTest::keyClick(start, Qt::Key_Tab);
        EXPECT_EQ(Iso(start->date()), Iso(day));
        EXPECT_EQ(AskedAfterEvents(rig), std::vector<std::string>{Refusal(
                                             IdTypedNotADate, {"31 Jux 2012", Shown(start, day)})});
    }
}

// A date typed into From that reads as no date, and a click on Split: the click ends the typing,
// which refuses the date, and the split does not run with the date shown before. The next click
// splits.
TEST(DateTyping, ADateRefusedByTheClickOnSplitStopsThatSplit) {
    for (const char* code : kSomeLanguages) {
        SCOPED_TRACE(code);
        DisplayLanguage shown(code);
        ScratchDir dir("date-refused");
        FormRig rig;
        ASSERT_NO_FATAL_FAILURE(ShowBetweenDates(rig));
        rig.Host.Folder = QString::fromStdString(dir.Path.string());
        rig.Form.OnBrowseDestination();
        QDateEdit* start = rig.Form.StartDatePicker();
        const QDate before = start->date();
        const QString typed = NoSuchDay(start);
        ClickAt(start, PointOfPart(start, QDateTimeEdit::DaySection));
        QTest::keyClick(start, Qt::Key_A, Qt::ControlModifier);
        Type(start, typed);
        QTest::mouseClick(rig.Form.SplitButton(), Qt::LeftButton);
        EXPECT_EQ(AskedAfterEvents(rig), std::vector<std::string>{Refusal(
                                             IdTypedNotADate, {typed, Shown(start, before)})});
        EXPECT_TRUE(rig.Host.Runs.empty());
        EXPECT_EQ(Iso(start->date()), Iso(before));

        QTest::mouseClick(rig.Form.SplitButton(), Qt::LeftButton);
        EXPECT_TRUE(AskedAfterEvents(rig).empty());
        EXPECT_EQ(rig.Host.Runs, std::vector<std::string>{"run"});
    }
}

// The grid's date editor, opened by the first click after a dialog, holds the whole date
// selected: a date typed at once replaces it. Escape leaves the cell as it was, after a date
// typed or a step with Up. A date refused as the click on Split ends the edit stops that Split:
// no batch is saved and nothing runs.
TEST(DateTyping, TheGridsDateEditorTakesAWholeDateAndEscapeCancels) {
    for (const char* code : kSomeLanguages) {
        SCOPED_TRACE(code);
        DisplayLanguage shown(code);
        ScratchDir dir("grid-typing");
        FormRig rig;
        DropTwoUnreadFiles(rig, dir.Path);
        CCriteriaGrid& grid = *rig.Form.CriteriaGrid();
        CListCtrlFileDetails* list = grid.List();
        ASSERT_EQ(list->rowCount(), 2);
        GridDriver drive(grid);
        QDateEdit* picker = grid.CriteriaDatePicker();
        const qlonglong today = list->CellValue(0, DateStart).toLongLong();
        const QDate day(2012, 7, 24);

        AnotherWindowActive dialog;
        drive.Click(0, DateStart);
        dialog.GiveBackTo(&rig.Form);
        ASSERT_TRUE(list->Editing());
        EXPECT_EQ(picker->findChild<QLineEdit*>()->selectedText().toStdString(),
                  picker->text().toStdString());
        Type(picker, Shown(picker, day));
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_FALSE(list->Editing());
        EXPECT_EQ(list->CellValue(0, DateStart).toLongLong(),
                  qlonglong(LocalMidnight(2012, 7, 24)));

        for (const bool step : {false, true}) {
            SCOPED_TRACE(step ? "Up" : "typed");
            drive.Click(1, DateStart);
            ASSERT_TRUE(list->Editing());
            if (step) {
                QTest::keyClick(picker, Qt::Key_Up);
                EXPECT_NE(picker->date(), QDate::currentDate());
            } else {
                Type(picker, Shown(picker, day));
            }
            QTest::keyClick(picker, Qt::Key_Escape);
            EXPECT_FALSE(list->Editing());
            EXPECT_EQ(list->CellValue(1, DateStart).toLongLong(), today);
            EXPECT_EQ(list->CellText(1, DateStart), CCriteriaGrid::DateText(today));
        }
        EXPECT_TRUE(AskedAfterEvents(rig).empty());

        drive.Click(1, DateEnd);
        const QString typed = NoSuchDay(picker);
        Type(picker, typed);
        QTest::mouseClick(rig.Form.SplitButton(), Qt::LeftButton);
        EXPECT_EQ(AskedAfterEvents(rig),
                  std::vector<std::string>{
                      Refusal(IdTypedNotADate, {typed, CCriteriaGrid::DateText(today)})});
        EXPECT_TRUE(rig.Host.Runs.empty());
        EXPECT_EQ(list->CellValue(1, DateEnd).toLongLong(), today);
    }
}

// A mail of the description format: subject, and its delivery and submit times.
std::string MailAt(const std::string& subject, std::time_t when) {
    // FILETIME: 100-ns ticks since 1601.
    const long long ticks = (static_cast<long long>(when) + 11644473600LL) * 10000000LL;
    std::ostringstream mail;
    mail << R"({"subject": ")" << subject << R"(", "body": ")" << subject << R"( body",)"
         << R"("recipients": [{"name": "Bob", "email": "bob@example.com", "type": "to"}],)"
         << R"("properties": [)";
    const char* separator = "";
    for (const char* tag : {"0x00390040", "0x0E060040"}) {
        mail << separator << R"({"tag": ")" << tag << R"(", "type": "time", "value": )" << ticks
             << "}";
        separator = ",";
    }
    mail << "]}";
    return mail.str();
}

// By Date between two typed dates, the same day: the output holds the mails of that local day
// and not those of the minutes around it, as pffexport reads it.
TEST(DateTyping, AByDateSplitWithTypedDatesWritesThatDaysMails) {
    DisplayLanguage shown("de");
    WindowRig rig;
    CHomeForm& form = *rig.form;
    const std::time_t day = LocalMidnight(2012, 7, 24);
    const std::time_t next = LocalMidnight(2012, 7, 25);
    const fs::path description = rig.Dir() / "one-day.test-pst.json";
    std::ofstream(description) << R"({"displayName": "One day", "folders": [{"name": "Inbox", )"
                               << R"("class": "IPF.Note", "items": [)"
                               << MailAt("The evening before", day - 10 * 60) << ","
                               << MailAt("Just after midnight", day + 10 * 60) << ","
                               << MailAt("Late that day", next - 10 * 60) << ","
                               << MailAt("The next morning", next + 10 * 60) << "]}]}";
    const fs::path source = rig.Dir() / "one-day.pst";
    ASSERT_EQ(RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-pst " +
                         ShellQuote(description.string()) + " " + ShellQuote(source.string())),
              0);
    form.OnDropFiles({QString::fromStdString(source.string())});
    ASSERT_EQ(form.FileRowCount(), 1);
    form.OptionRadio(SplitChoice::ByDate)->click();
    form.BetweenRadio()->click();
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
    const fs::path destination = rig.Dir() / "out";
    fs::create_directory(destination);
    form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
    TypeWholeDate(form.StartDatePicker(), "24. Juli 2012");
    ASSERT_EQ(form.StartDatePicker()->text().toStdString(), "24. Juli 2012");
    // The end date still being typed when the ribbon's Split, which takes no focus, is clicked:
    // the split reads it first.
    QDateEdit* end = form.EndDatePicker();
    ClickAt(end, PointOfPart(end, QDateTimeEdit::DaySection));
    QTest::keyClick(end, Qt::Key_A, Qt::ControlModifier);
    Type(end, "24.07.2012");
    rig.window->RunCommand(cmd::SplitPstFile);
    EXPECT_EQ(end->text().toStdString(), "24. Juli 2012");
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_EQ(rig.Asked.back(), SplittingCompleted());
    EXPECT_EQ(SubjectsOfTheOutput(rig, destination),
              (std::vector<std::string>{"Just after midnight", "Late that day"}));
}

// Two files in the grid and a start date typed into the first one's cell at the first click
// after a dialog: the batch split keeps that file's mails from that day on, as pffexport reads
// them.
TEST(DateTyping, ABatchSplitTakesTheDateTypedIntoTheGrid) {
    DisplayLanguage shown("en");
    WindowRig rig;
    CHomeForm& form = *rig.form;
    for (const char* folder : {"one", "two"}) fs::create_directories(rig.Dir() / folder);
    const fs::path first = MakeThreeFolderPst(rig, "one/first.pst");
    const fs::path second = MakeThreeFolderPst(rig, "two/second.pst");
    form.OnDropFiles(
        {QString::fromStdString(first.string()), QString::fromStdString(second.string())});
    CCriteriaGrid& grid = *form.CriteriaGrid();
    ASSERT_EQ(grid.List()->rowCount(), 2);
    GridDriver drive(grid);
    QDateEdit* picker = grid.CriteriaDatePicker();
    {
        AnotherWindowActive dialog;
        drive.Click(0, DateStart);
        dialog.GiveBackTo(rig.window.get());
    }
    Type(picker, Shown(picker, QDate(2019, 7, 24)));
    QTest::keyClick(picker, Qt::Key_Return);

    const fs::path batch = rig.Dir() / "job.dat";
    WhenDialogOpens<CSelectBatchDestDlg>([&batch](CSelectBatchDestDlg& dialog) {
        dialog.PathEdit()->setText(QString::fromStdString(batch.string()));
        dialog.OkButton()->click();
    });
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_TRUE(rig.Frame().Run.FailedFiles.empty());
    std::vector<fs::path> outputs;
    for (const fs::path& pst : PstFilesUnder(rig.Dir() / "one")) {
        if (pst.filename() == "first Split.pst") outputs.push_back(pst);
    }
    ASSERT_EQ(outputs.size(), 1u);
    const auto view = PffExportView(rig, outputs.front(), "first-view");
    EXPECT_EQ(view.Status, 0);
    EXPECT_EQ(Subjects(view.Folders),
              (std::vector<std::string>{"Inbox 2023 to Alice", "Projects 2019 to Carol",
                                        "Projects 2021 to Bob"}));
}

}  // namespace
}  // namespace pelmora::test
