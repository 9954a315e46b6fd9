// The command table against the README's key table and the key reader.
#include "BL_CommandTable.h"
#include "BL_Keys.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

// The key names of the README's key table, one for each key or group of keys
// a row names ("Ctrl+V or Shift+Insert" names two); the words in brackets
// are left out. The keys Qt and the windows handle themselves are not in the
// command table.
QSet<QString> ReadmeKeyNames()
{
    QFile file(QStringLiteral(BRENLOW_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const qsizetype head = lines.indexOf(QStringLiteral("| key | what it does |"));
    EXPECT_GE(head, 0) << "the README has its key table";
    const QStringList handledElsewhere = {
        QStringLiteral("Tab, Shift+Tab"),   // the focus chain
        QStringLiteral("Return or Space"), // the focused button or link
        QStringLiteral("Escape"),          // the windows and the running Solve
        QStringLiteral("arrows, Home, End, Page Up, Page Down"), // the Select window
    };
    QSet<QString> names;
    static const QRegularExpression brackets(QStringLiteral("\\s*\\([^)]*\\)"));
    static const QRegularExpression between(QStringLiteral(", | or "));
    for (qsizetype n = head + 2; n < lines.size() && lines[n].startsWith(QLatin1Char('|')); ++n) {
        QString keys = lines[n].mid(2, lines[n].indexOf(QStringLiteral(" | ")) - 2);
        keys.remove(brackets);
        if (handledElsewhere.contains(keys))
            continue;
        for (const QString& name : keys.split(between))
            names.insert(name);
    }
    return names;
}

TEST(CommandTableTest, TheReadmeNamesEveryKeyOfTheTableAndNoOther)
{
    const QSet<QString> readme = ReadmeKeyNames();
    QSet<QString> table;
    for (const TKeyRow& key : KeyRows())
        table.insert(QString::fromLatin1(key.Name));
    for (const QString& name : readme - table)
        ADD_FAILURE() << "the README names " << name.toStdString() << ", which the key table does not have";
    for (const QString& name : table - readme)
        ADD_FAILURE() << "the key table has " << name.toStdString() << ", which the README does not name";
}

// Each row gives its command for every key of its run, with the modifiers
// its name says; a row that an earlier one hides, or a name that says other
// modifiers than the row asks for, fails here.
TEST(CommandTableTest, EachKeyGivesTheCommandOfItsRow)
{
    for (const TKeyRow& key : KeyRows()) {
        SCOPED_TRACE(key.Name);
        const QString name = QString::fromLatin1(key.Name);
        Qt::KeyboardModifiers named;
        if (name.contains(QLatin1String("Ctrl+")))
            named |= Qt::ControlModifier;
        if (name.contains(QLatin1String("Shift+")))
            named |= Qt::ShiftModifier;
        if (key.Match == TModifiers::Exactly)
            EXPECT_EQ(named, key.Modifiers) << "the name says the row's modifiers";
        else
            EXPECT_EQ(named, Qt::NoModifier) << "a key without modifiers in its name";
        const Qt::KeyboardModifiers pressed = key.Match == TModifiers::Exactly ? key.Modifiers : Qt::KeyboardModifiers();
        for (int k = 0; k < key.Keys; ++k) {
            const TCommand expected{key.Command.Id, key.Command.Digit + k};
            EXPECT_EQ(CommandOfKey(key.QtKey + k, pressed), std::optional(expected)) << "key " << k;
            if (key.Match == TModifiers::Unmodified) {
                EXPECT_EQ(CommandOfKey(key.QtKey + k, Qt::AltModifier), std::nullopt) << "only without modifiers";
            }
        }
    }
}

// Every command that has a key, and no other, is found under its names.
TEST(CommandTableTest, KeyNamesOfACommand)
{
    const struct {
        TCommandId Id;
        std::vector<std::string_view> Names;
    } cases[] = {
        {TCommandId::Hint, {"H"}},
        {TCommandId::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}},
        {TCommandId::MoveLeft, {"Ctrl+arrow keys", "arrow keys"}},
        {TCommandId::EnterDigit, {"1 to 9", "C", "Delete", "Backspace"}},
        {TCommandId::Solve, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyNamesOf(c.Id), c.Names) << static_cast<int>(c.Id);
}

} // namespace
} // namespace brenlow::test
