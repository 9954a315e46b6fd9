// The kept history on disk when the disk or the path is not what the program
// expects: a write that fails half-way, a pipe, a device, a folder or a huge
// file where the history should be.
#include "BL_Accessibility.h"
#include "BL_GridView.h"
#include "BL_HumanMessage.h"
#include "BL_KeptHistory.h"
#include "BL_Main.h"
#include "BL_Messages.h"
#include "QtFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace brenlow::test {
namespace {

TKeptHistory SomeHistory(int Digit)
{
    TKeptHistory history;
    history.Shown.Number = 2;
    history.Shown.Label = QStringLiteral("Sudoku #2");
    history.Shown.Cells[0] = static_cast<std::uint16_t>(1U << Digit);
    history.Undo.resize(3);
    return history;
}

QByteArray Contents(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines "brenlow: ..." in Text.
int ProgramLines(const std::string& Text)
{
    int n = 0;
    for (std::size_t at = Text.find("brenlow: "); at != std::string::npos; at = Text.find("brenlow: ", at + 1))
        ++n;
    return n;
}

TEST(KeptHistoryTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    // What a full disk does to a write, and a new file that vanishes before
    // it replaces the old one (the rename fails).
    const struct {
        const char* What;
        THistoryWrite Write;
        TKeepFault Fault;
    } cases[] = {
        {"a short write on a full disk",
         [](QSaveFile& File, const QByteArray& Text) {
             const qint64 n = File.write(Text.left(Text.size() / 2));
             errno = ENOSPC;
             return n;
         },
         TKeepFault::DiskFull},
        {"a write refused on a read-only disk",
         [](QSaveFile&, const QByteArray&) {
             errno = EROFS;
             return qint64{-1};
         },
         TKeepFault::NoPermission},
        {"nothing written, for no known reason", [](QSaveFile&, const QByteArray&) { return qint64{0}; },
         TKeepFault::Other},
        {"a commit that fails",
         [](QSaveFile& File, const QByteArray& Text) {
             // All of it is written, then the new file is taken away before
             // it can replace the old one: its descriptor made one of
             // /dev/full (another disk, so it cannot be linked into the
             // folder) and, where the new file has a name, that name removed.
             const qint64 n = File.write(Text);
             const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
             if (full < 0 || ::dup2(full, File.handle()) < 0)
                 return qint64{-1};
             ::close(full);
             const QFileInfo target(File.fileName());
             for (const QString& name : target.dir().entryList(QDir::Files | QDir::Hidden))
                 if (name != target.fileName())
                     QFile::remove(target.dir().filePath(name));
             return n;
         },
         TKeepFault::Other},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("history"));
        QString why;
        ASSERT_EQ(WriteHistoryFile(path, SomeHistory(1), why), TKeepFault::None) << why.toStdString();
        const QByteArray before = Contents(path);
        EXPECT_EQ(WriteHistoryFile(path, SomeHistory(2), why, c.Write), c.Fault) << c.What;
        EXPECT_TRUE(why.contains(path)) << c.What << ": " << why.toStdString();
        EXPECT_EQ(Contents(path), before) << c.What;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("history")})
            << c.What << ": the new file is gone";
        const std::optional<TKeptHistory> kept = ReadHistoryFile(path);
        ASSERT_TRUE(kept) << c.What;
        EXPECT_EQ(kept->Shown.Cells[0], 1U << 1) << c.What;
    }
}

// ReadHistoryFile(Path) on a thread of its own, at most 5 s; a read that
// hangs on a pipe is let go by opening and closing the pipe's other end.
std::optional<std::optional<TKeptHistory>> ReadWithin5s(const QString& Path, const QStringList& Pipes)
{
    std::packaged_task<std::optional<TKeptHistory>()> task([Path] { return ReadHistoryFile(Path); });
    std::future<std::optional<TKeptHistory>> result = task.get_future();
    std::thread reader(std::move(task));
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        reader.join();
        return result.get();
    }
    // A writer that comes and goes wakes the open, and then the read ends.
    for (const QString& pipe : Pipes)
        if (const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK); fd >= 0)
            ::close(fd);
    reader.join();
    return std::nullopt;
}

TEST(KeptHistoryTest, OnlyARegularFileIsReadAndNeverMoreThanTheLimit)
{
    enum class TAfter { Read, SetAside, Left };
    const auto link = [](const char* Target) {
        return [Target](const QString& Path) { return QFile::link(QString::fromLatin1(Target), Path); };
    };
    const auto fifo = [](const QString& Path) { return ::mkfifo(QFile::encodeName(Path).constData(), 0600) == 0; };
    const struct {
        const char* What;
        std::function<bool(const QString& Path)> Make;
        TAfter After;
        const char* Device = nullptr; // the case needs it
    } cases[] = {
        {"a pipe", fifo, TAfter::SetAside},
        {"a link to a pipe",
         [&](const QString& Path) {
             return fifo(Path + QStringLiteral(".pipe")) && QFile::link(Path + QStringLiteral(".pipe"), Path);
         },
         TAfter::SetAside},
        {"a link to /dev/zero", link("/dev/zero"), TAfter::SetAside, "/dev/zero"},
        {"a link to /dev/urandom", link("/dev/urandom"), TAfter::SetAside, "/dev/urandom"},
        {"a folder", [](const QString& Path) { return QDir().mkdir(Path); }, TAfter::Left},
        {"a file one byte over the limit",
         [](const QString& Path) {
             QFile file(Path);
             return file.open(QIODevice::WriteOnly) && file.resize(MostHistoryBytes + 1); // sparse: no disk taken
         },
         TAfter::SetAside},
        {"a link to a good file",
         [](const QString& Path) {
             QString why;
             return WriteHistoryFile(Path + QStringLiteral(".real"), SomeHistory(5), why) == TKeepFault::None &&
                    QFile::link(Path + QStringLiteral(".real"), Path);
         },
         TAfter::Read},
    };
    for (const auto& c : cases) {
        if (c.Device && !QFileInfo::exists(QString::fromLatin1(c.Device))) {
            ADD_FAILURE() << c.What << ": no " << c.Device << " here";
            continue;
        }
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("history"));
        ASSERT_TRUE(c.Make(path)) << c.What;
        const bool madeLink = QFileInfo(path).isSymLink();
        testing::internal::CaptureStderr();
        const std::optional<std::optional<TKeptHistory>> read =
            ReadWithin5s(path, {path, path + QStringLiteral(".pipe")});
        const std::string said = testing::internal::GetCapturedStderr();
        if (!read) {
            ADD_FAILURE() << c.What << ": the read waited";
            continue;
        }
        EXPECT_EQ(read->has_value(), c.After == TAfter::Read) << c.What;
        EXPECT_EQ(ProgramLines(said), c.After == TAfter::Read ? 0 : 1) << c.What << ": " << said;
        const QString aside = path + QStringLiteral(".damaged");
        const QFileInfo now(path), moved(aside);
        switch (c.After) {
        case TAfter::Read: EXPECT_EQ((*read)->Shown.Cells[0], 1U << 5) << c.What; break;
        case TAfter::SetAside:
            EXPECT_FALSE(now.exists() || now.isSymLink()) << c.What;
            EXPECT_TRUE(moved.exists() || moved.isSymLink()) << c.What;
            EXPECT_EQ(moved.isSymLink(), madeLink) << c.What << ": a link is moved as a link";
            break;
        case TAfter::Left:
            EXPECT_TRUE(now.isDir()) << c.What;
            EXPECT_FALSE(moved.exists()) << c.What;
            break;
        }
        // The program goes on: the next write keeps the history again, unless
        // a folder is in the way.
        QString why;
        EXPECT_EQ(WriteHistoryFile(path, SomeHistory(7), why) == TKeepFault::None, c.After != TAfter::Left)
            << c.What << ": " << why.toStdString();
        if (c.After != TAfter::Left) {
            testing::internal::CaptureStderr();
            const std::optional<TKeptHistory> again = ReadHistoryFile(path);
            testing::internal::GetCapturedStderr();
            ASSERT_TRUE(again) << c.What;
            EXPECT_EQ(again->Shown.Cells[0], 1U << 7) << c.What;
        }
    }
}

TEST(KeptHistoryTest, AWriteNeverGoesThroughALinkToAPipe)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history"));
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, path));
    QString why;
    EXPECT_NE(WriteHistoryFile(path, SomeHistory(1), why), TKeepFault::None);
    EXPECT_TRUE(why.contains(QLatin1String("not a regular file"))) << why.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
}

// The pop-up's text as a screen reader has it.
QString ShownMessage(const TBLHumanMessage& Messages)
{
    const TBLHumanMessageForm* form = Messages.Form();
    return form && form->isVisible() ? form->accessibleName() : QString();
}

TEST(KeptHistoryTest, TheWindowSaysOnceThatTheGameCannotBeKeptAndGoesOn)
{
    TAccessibility accessibility;
    TBLHumanMessage messages{accessibility};
    TMainForm form(accessibility, messages);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTemporaryDir folder;
    // A file where the history's folder should be: no write can succeed.
    const QString blocker = folder.filePath(QStringLiteral("state"));
    const auto block = [&] {
        QDir(blocker).removeRecursively();
        QFile file(blocker);
        return file.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(block());
    const QString path = blocker + QStringLiteral("/brenlow/history");
    form.KeepHistory(path);
    const QString notKept = MessageText(TMessage::CannotKeepGame).replace(QLatin1String("<br>"), QLatin1String(" "));
    int digit = 1;
    const auto change = [&](bool Save = true) {
        QTest::mouseClick(form.Part<TGridView>("FieldPaintBox"), Qt::LeftButton, {}, QPoint(25 + 50 * 2, 25));
        QTest::keyClick(&form, static_cast<Qt::Key>(Qt::Key_0 + digit++));
        if (Save)
            form.SaveHistory();
    };
    const auto waitForMessage = [&](const QString& Text) {
        return QTest::qWaitFor([&] { return ShownMessage(messages) == Text; }, 3000);
    };

    // A message that stands is not replaced; the word comes after it.
    messages.ShowMessage(QStringLiteral("Another message."), &form);
    testing::internal::CaptureStderr();
    change();
    QTest::qWait(700);
    EXPECT_EQ(ShownMessage(messages), QStringLiteral("Another message."));
    messages.Form()->hide();
    EXPECT_TRUE(waitForMessage(notKept));
    // Said once: not at the next change, nor on standard error.
    messages.Form()->hide();
    change();
    QTest::qWait(700);
    EXPECT_EQ(ShownMessage(messages), QString());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProgramLines(said), 1) << said;
    EXPECT_NE(said.find("cannot keep the history"), std::string::npos) << said;
    EXPECT_EQ(form.UndoSteps(), 2) << "both changes are steps of the history";

    // A write that succeeds again; a later failure is said anew.
    QFile::remove(blocker);
    testing::internal::CaptureStderr();
    change();
    EXPECT_TRUE(ReadHistoryFile(path));
    ASSERT_TRUE(block());
    change();
    EXPECT_TRUE(waitForMessage(notKept));
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProgramLines(said), 1) << said;
    // A write that fails as the window closes is said on standard error alone.
    messages.Form()->hide();
    QFile::remove(blocker);
    change();
    ASSERT_TRUE(block());
    change(false);
    testing::internal::CaptureStderr();
    form.close();
    QTest::qWait(100);
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProgramLines(said), 1) << said;
    EXPECT_EQ(ShownMessage(messages), QString());
}

} // namespace
} // namespace brenlow::test
