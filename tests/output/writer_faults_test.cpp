// The writer's file faults: locked files, folders in the file's place, a file that goes while
// the question waits, no room left. One message, nothing left open, the menu back, and no old
// byte lost unless the user chose Overwrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fault_staging.h"
#include "support/hooked_backend.h"
#include "support/open_descriptors.h"
#include "support/screen_golden.h"

namespace {

namespace fs = std::filesystem;
using output_testing::readBytes;
using output_testing::writeBytes;
using state::KeepMenuScreen;
using testsupport::HookedBackend;
using testsupport::openDescriptors;

// What may be left at a row's file path once the write is over. expectLeft turns the value into
// checks and leftName into words for the printed line; neither switch has a default, so a new
// value needs a case in both.
enum class Left { oldBytes, oldBytesThenTheBlock, theBlock, empty, aFolder, nothing };

const char* leftName(Left left) {
  switch (left) {
    case Left::oldBytes:
      return "old bytes all kept";
    case Left::oldBytesThenTheBlock:
      return "old bytes, then the new block";
    case Left::theBlock:
      return "holds the new block";
    case Left::empty:
      return "empty";
    case Left::aFolder:
      return "still a folder";
    case Left::nothing:
      return "no file";
  }
  return "?";
}

// 313 bytes (11 + 300 + 2) with no end-of-file character among them, so an Append has to start
// right after the last one.
const std::string kOld = "OLD BLOCK\r\n" + std::string(300, 'o') + "\r\n";

// Thedraw format, no colours, then the name "art" and the answer to the question about it.
const std::string kAppend =
    "T\x1b"
    "art\r"
    "a\r";
// The literals are split because a hex escape takes in all the hex digits after it: written in one
// piece, the a of "art" would become part of the escape.
const std::string kOverwrite =
    "T\x1b"
    "art\r"
    "o\r";
// No answer follows the name, since the question comes up just for a name that is already taken.
const std::string kNewFile =
    "T\x1b"
    "art\r";

// One fault and what must come of it. The tables fill the members by position, so a new member
// belongs at the end with a default value; anywhere else it shifts the values of the rows.
struct WriteRow {
  std::string name;
  std::function<std::string()> stage;  // why the fault cannot be staged here, or empty
  // The write must use up every key of it. A row that expects a message therefore ends in Esc, and
  // a row that expects none does not.
  std::string script;
  std::string message;  // what the message must start with; empty: no message
  KeepMenuScreen keepMenuScreen;
  Left left;
  // Relative to the folder the stage made current. It differs from ART.ANS where that name is a
  // link and the content lives elsewhere; cleanUp also clears the inode flags at this path.
  std::string file = "ART.ANS";  // where to look for what is left
  // Must equal the bytes the stage wrote. It is compared just for the two values of Left that
  // speak of old bytes.
  std::string old = kOld;
  std::optional<std::string> workingFileAfter = std::nullopt;  // its name, when it matters
};

// The working file of an earlier write, not offered to Thedraw format.
const output::WorkingFile kEarlier = {"EARLIER.ASC", "EARLIER.ASC", ""};

// The helpers below return closures, not results: a table is built whole before its first row is
// staged, so nothing may touch the folder until run calls row.stage. An empty string from a stage
// means the fault is in place, any other text is the reason to skip the row.
class WriterFaultsTest : public output_testing::FaultTest {
 protected:
  // After a row cleanUp has already emptied these, and reset on an empty optional does nothing. It
  // matters for a test that leaves early, which would otherwise enter the base class's TearDown
  // with the fault still in force.
  void TearDown() override {
    lock.reset();
    limit.reset();
    disk.reset();
    FaultTest::TearDown();
  }

  // ART.ANS holding `bytes`.
  static std::string existing(const std::string& bytes = kOld) {
    writeBytes("ART.ANS", bytes);
    return std::string();
  }

  // ART.ANS with an inode flag set (immutable, append-only).
  static std::function<std::string()> flagged(int flag, const char* what) {
    // Captured by value, because the closure runs long after this call has returned.
    return [flag, what] {
      existing();
      // The file is written before the flag is set, as an immutable file could no longer be
      // filled. Where the flag is refused, the row is skipped and the reason quotes errno, so no
      // other call may come between the two.
      if (!output_testing::setInodeFlag("ART.ANS", flag, true)) {
        return std::string("cannot make a file ") + what + " here: " + std::strerror(errno);
      }
      return std::string();
    };
  }

  // ART.ANS removed as the question about it waits, and `then` done.
  std::function<std::string()> deletedAtQuestion(std::function<void()> then) {
    return [this, then] {
      existing();
      // The hook waits for the question on row 18, so the file is still there when the typed name
      // is looked up and is gone when the answer is acted on.
      backend.beforeWait = HookedBackend::onceShown(18, "ppend to ", [then] {
        fs::remove("ART.ANS");
        // Rows that merely delete the file pass nullptr, and calling an empty std::function would
        // throw.
        if (then) then();
      });
      return std::string();
    };
  }

  // A full disk as the current folder, with ART.ANS on it first when `oldBytes` are given.
  std::function<std::string()> onFullDisk(std::optional<std::string> oldBytes) {
    // The order matters: the disk is made, becomes the current folder, takes the old bytes and is
    // filled last, or there would be no room for the old bytes. Without a disk the stage returns
    // before it changes the folder.
    return [this, oldBytes] {
      workingFile = kEarlier;
      disk.emplace(folder.path() / "disk");
      if (!disk->unavailable().empty()) return disk->unavailable();
      fs::current_path(folder.path() / "disk");
      // No value means that there is no file at all, while an empty string makes an empty file;
      // the rows use both.
      if (oldBytes) writeBytes("ART.ANS", *oldBytes);
      disk->fill();
      return std::string();
    };
  }

  // Takes each row through stage, runRow and cleanUp. The reference block is written first, while
  // no fault is in force, and serves all the rows.
  void run(const std::vector<WriteRow>& rows) {
    const std::string block = cleanBlock();
    // Ends the run at once: with an empty block, the rows that look for the new block would prove
    // nothing.
    ASSERT_FALSE(block.empty());
    for (const WriteRow& row : rows) {
      SCOPED_TRACE(row.name);
      // A name and extension left by the row before could bring up the offer of that file, and the
      // script's keys would then answer the wrong prompt.
      workingFile = {};
      backend.waits.clear();
      // The hooks look for text on the screen, so the question of the row before must not still
      // stand there.
      con.clearScreen();
      if (const std::string skip = row.stage(); !skip.empty()) {
        std::printf("[write fault] %-58s skipped: %s\n", row.name.c_str(), skip.c_str());
        // The stage may have set its hook before it gave up, and the next row must not run into
        // it.
        backend.beforeWait = nullptr;
      } else {
        runRow(row, block);
      }
      // Skipped rows need it too: flagged, for one, has already written ART.ANS when the flag is
      // refused.
      cleanUp(row);
    }
    std::fflush(stdout);
  }

 private:
  // What a clean write of the text gives, for the rows whose file must hold just that block.
  std::string cleanBlock() {
    // Split like the scripts above, since c is a hex digit as well.
    keys(
        "T\x1b"
        "clean\r");
    writeText();
    const std::string block = readBytes("CLEAN.ANS");
    // cleanUp does not know this name, so the file has to go here.
    fs::remove("CLEAN.ANS");
    return block;
  }

  void runRow(const WriteRow& row, const std::string& block) {
    // Read after the stage, as some stages set the working file themselves.
    const std::string extensionBefore = workingFile.lastWriteExtension;
    // Counted after the stage too, so that whatever the staged fault itself holds open is in both
    // counts and cancels out.
    const int descriptorsBefore = openDescriptors();
    keys(row.script);
    writeText();
    const int descriptorsAfter = openDescriptors();
    const std::string message = messageShown();

    // Compares the beginning alone, so a row can leave the system's reason open, as "Cannot create
    // ART.ANS: " does. A shorter message is no problem, since substr stops at its end.
    EXPECT_EQ(message.substr(0, row.message.size()), row.message);
    // An empty beginning matches any message, so silence needs a check of its own.
    if (row.message.empty()) {
      EXPECT_EQ(message, "");
    }
    if (message.starts_with("row 20: ")) expectMenuMessage(message);
    if (message.starts_with("row 25: ")) {
      EXPECT_EQ(backend.waits.back().rowBytes(25).find("Cannot "), 0u);  // from column 1
    }
    EXPECT_EQ(descriptorsAfter, descriptorsBefore) << "a descriptor was left open";
    EXPECT_EQ(kept, row.keepMenuScreen);
    EXPECT_EQ(backend.keysLeft(), 0u);  // only Esc ended a message
    // Only a completed write changes it.
    EXPECT_EQ(workingFile.lastWriteExtension, row.message.empty() ? ".ANS" : extensionBefore);
    expectLeft(row, block);
    // Tells apart the faults that come after the working file was changed from those that leave
    // it: the full-disk Append expects ART.ANS, a new file that failed expects EARLIER.ASC again.
    if (row.workingFileAfter) {
      EXPECT_EQ(workingFile.name, *row.workingFileAfter);
      EXPECT_EQ(workingFile.path, *row.workingFileAfter);
      // Before the picture, the menu's line names it too.
      if (message.starts_with("row 20: ")) {
        // The blanks around the name keep it from matching as a part of a longer one.
        EXPECT_NE(backend.waits.back().rowText(15).find(" " + *row.workingFileAfter + " "),
                  std::string::npos);
      }
    }
    std::printf("[write fault] %-58s %s | fds %d -> %d | keepMenuScreen %d | file %s\n",
                row.name.c_str(), message.empty() ? "no message, written" : message.c_str(),
                descriptorsBefore, descriptorsAfter, static_cast<int>(kept), leftName(row.left));
  }

  // Inside the frame with its hint, and gone again after Esc.
  void expectMenuMessage(const std::string& message) {
    EXPECT_TRUE(message.ends_with(", Press <Esc>")) << message;
    // Two screens are compared here: the one recorded at the last key wait, with the message up,
    // must have columns 1 and 80 free, and the present one must be blank from column 2 to 79.
    const console::ScreenModel& shown = backend.waits.back();
    EXPECT_EQ(shown.at(20, 1).ch, ' ');
    EXPECT_EQ(shown.at(20, 80).ch, ' ');
    EXPECT_EQ(bytesAt(20, 2, 79), std::string(78, ' '));
  }

  void expectLeft(const WriteRow& row, const std::string& block) {
    switch (row.left) {
      case Left::oldBytes:
        EXPECT_EQ(readBytes(row.file), row.old);
        break;
      case Left::oldBytesThenTheBlock:
        EXPECT_EQ(readBytes(row.file), row.old + block);
        break;
      case Left::theBlock:
        EXPECT_EQ(readBytes(row.file), block);
        break;
      case Left::empty:
        // Emptied is not the same as removed, so the file must still be there before its size
        // counts.
        EXPECT_TRUE(fs::is_regular_file(row.file));
        EXPECT_EQ(fs::file_size(row.file), 0u);
        break;
      case Left::aFolder:
        EXPECT_TRUE(fs::is_directory(row.file));
        break;
      case Left::nothing:
        // exists follows links, so a link without its target would count as nothing too; the row
        // with such a link therefore names the target itself.
        EXPECT_FALSE(fs::exists(row.file));
        break;
    }
  }

  // Back to a clean folder for the next row.
  void cleanUp(const WriteRow& row) {
    // The lock and the size limit go first, because they could get in the way of the steps below.
    lock.reset();
    limit.reset();
    // Has to come before the change of folder, since row.file is relative. Linux does not let an
    // immutable or append-only file be removed, so remove_all would fail with the flag still set.
    output_testing::setInodeFlag(row.file, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
    // The current folder may be on the small disk, so it is left before the disk is given up.
    fs::current_path(folder.path());
    disk.reset();
    // Takes the errors of remove_all, which would otherwise throw and end the whole table.
    std::error_code ignored;
    for (const char* name : {"ART.ANS", "elsewhere", "disk"}) fs::remove_all(name, ignored);
  }

 protected:
  // Filled by a stage and emptied by cleanUp, so that the fault lasts from staging through the
  // checks of its row and no longer.
  std::optional<output_testing::SmallDisk> disk;
  std::optional<output_testing::LockedFolder> lock;
  std::optional<output_testing::SizeLimit> limit;
};

// Linux refuses any opening for writing of an immutable file, and an append-only one opens just
// for appending. So Append passes on the latter while Overwrite fails, and both flags give
// "Operation not permitted" where the mode bits give "Permission denied".
TEST_F(WriterFaultsTest, LockedFiles) {
  run({
      {"immutable file, Append", flagged(FS_IMMUTABLE_FL, "immutable"), kAppend + "\x1b",
       "row 20: Cannot open ART.ANS: Operation not permitted", KeepMenuScreen::keep,
       Left::oldBytes},
      {"immutable file, Overwrite", flagged(FS_IMMUTABLE_FL, "immutable"), kOverwrite + "\x1b",
       "row 20: Cannot open ART.ANS: Operation not permitted", KeepMenuScreen::keep,
       Left::oldBytes},
      {"append-only file, Append", flagged(FS_APPEND_FL, "append-only"), kAppend, "",
       KeepMenuScreen::redraw, Left::oldBytesThenTheBlock},
      {"append-only file, Overwrite", flagged(FS_APPEND_FL, "append-only"), kOverwrite + "\x1b",
       "row 20: Cannot open ART.ANS: Operation not permitted", KeepMenuScreen::keep,
       Left::oldBytes},
      {"file without write permission, Append",
       [] {
         existing();
         ::chmod("ART.ANS", 0444);
         // Root passes over the mode bits, so the open would succeed and the expected message
         // would never come.
         return ::geteuid() == 0 ? std::string("root writes whatever the mode bits say") : "";
       },
       kAppend + "\x1b", "row 20: Cannot open ART.ANS: Permission denied", KeepMenuScreen::keep,
       Left::oldBytes},
  });
}

// Both answers must fail alike and leave the folder alone, whether it was there from the start,
// was offered as the working file or took the file's place during the question.
TEST_F(WriterFaultsTest, FoldersInPlaceOfTheFile) {
  const auto folderByTheName = [] {
    fs::create_directory("ART.ANS");
    return std::string();
  };
  run({
      {"folder of that name, Append", folderByTheName, kAppend + "\x1b",
       "row 20: Cannot open ART.ANS: Is a directory", KeepMenuScreen::keep, Left::aFolder},
      {"folder of that name, Overwrite", folderByTheName, kOverwrite + "\x1b",
       "row 20: Cannot open ART.ANS: Is a directory", KeepMenuScreen::keep, Left::aFolder},
      {"folder of the working file's name, offered",
       [this] {
         fs::create_directory("ART.ANS");
         workingFile.name = "ART.ANS";
         // Thedraw format offers the working file just when the last write had this extension. The
         // offer replaces the typed name, so the script goes straight to the answer.
         workingFile.lastWriteExtension = ".ANS";
         return std::string();
       },
       "T\x1b"
       "a\r"
       "\x1b",
       "row 20: Cannot open ART.ANS: Is a directory", KeepMenuScreen::keep, Left::aFolder},
      {"a folder in its place when Append is chosen",
       deletedAtQuestion([] { fs::create_directory("ART.ANS"); }), kAppend + "\x1b",
       "row 20: Cannot open ART.ANS: Is a directory", KeepMenuScreen::keep, Left::aFolder},
  });
}

// A plain file that is gone is made anew and holds the block alone, whichever answer was given.
// Anything else found under the name is refused and must keep its content.
TEST_F(WriterFaultsTest, TheFileGoesWhileTheQuestionWaits) {
  run({
      {"deleted while the question waits, Append", deletedAtQuestion(nullptr), kAppend, "",
       KeepMenuScreen::redraw, Left::theBlock},
      {"deleted while the question waits, Overwrite", deletedAtQuestion(nullptr), kOverwrite, "",
       KeepMenuScreen::redraw, Left::theBlock},
      // The answer applies to the file asked about, not to one put in its place.
      {"another file put in its place while the question waits, Overwrite",
       deletedAtQuestion([] { writeBytes("ART.ANS", "theirs\r\n"); }), kOverwrite + "\x1b",
       "row 20: Cannot open ART.ANS: replaced since the question", KeepMenuScreen::keep,
       Left::oldBytes, "ART.ANS", "theirs\r\n"},
      // Not even opened: a link that was not there is never followed.
      {"a link to a folder put in its place while the question waits, Append",
       deletedAtQuestion([] {
         fs::create_directory("elsewhere");
         fs::create_directory_symlink("elsewhere", "ART.ANS");
       }),
       kAppend + "\x1b", "row 20: Cannot open ART.ANS: replaced since the question",
       KeepMenuScreen::keep, Left::aFolder, "elsewhere"},
      {"a link turned to another file while the question waits, Append",
       [this] {
         fs::create_directory("elsewhere");
         writeBytes("elsewhere/TARGET.ANS", kOld);
         // The bytes differ from kOld, and the row looks at this file: had the write followed the
         // turned link, the block would show up here.
         writeBytes("elsewhere/OTHER.ANS", "theirs\r\n");
         fs::create_symlink("elsewhere/TARGET.ANS", "ART.ANS");
         backend.beforeWait = HookedBackend::onceShown(18, "ppend to ", [] {
           fs::remove("ART.ANS");
           fs::create_symlink("elsewhere/OTHER.ANS", "ART.ANS");
         });
         return std::string();
       },
       kAppend + "\x1b", "row 20: Cannot open ART.ANS: replaced since the question",
       KeepMenuScreen::keep, Left::oldBytes, "elsewhere/OTHER.ANS", "theirs\r\n"},
      {"symlink whose target goes while the question waits, Append",
       [this] {
         fs::create_directory("elsewhere");
         writeBytes("elsewhere/TARGET.ANS", kOld);
         // The link stays and just its target goes. Unlike the plain file deleted above, the
         // target must not be made again, hence the system's "No such file or directory".
         fs::create_symlink("elsewhere/TARGET.ANS", "ART.ANS");
         backend.beforeWait =
             HookedBackend::onceShown(18, "ppend to ", [] { fs::remove("elsewhere/TARGET.ANS"); });
         return std::string();
       },
       kAppend + "\x1b", "row 20: Cannot open ART.ANS: No such file or directory",
       KeepMenuScreen::keep, Left::nothing, "elsewhere/TARGET.ANS"},
  });
}

TEST_F(WriterFaultsTest, NoRoomLeft) {
  // 4000 bytes end inside their first page: the block's first bytes still go in, the rest
  // finds the disk full, so the write fails half-way.
  const std::string nearlyAPage = kOld + std::string(4000 - kOld.size(), 'p');
  // Writes beyond the limit fail part-way, after some bytes went in.
  const auto limited = [this](std::optional<std::string> old) {
    return [this, old] {
      workingFile = kEarlier;
      if (old) existing(*old);
      // Leaves 100 bytes beyond the old size: the 303 bytes of plainEnd give a limit of 403, and a
      // new file gets 100. Set after the old file is written, so the limit cannot cut that short.
      limit.emplace(old.value_or("").size() + 100);
      return std::string();
    };
  };
  const std::string plainEnd = std::string(300, 'o') + " \r\n";
  // The mark stands at offset 300 of 308 bytes. An Append starts on it, so a write that fails has
  // already gone over old bytes, and those have to be put back.
  const std::string endOfFileMark = std::string(300, 'o') +
                                    "\x1a"
                                    "SAUCE00";
  run({
      {"full disk, Append runs out half-way", onFullDisk(nearlyAPage), kAppend + "\x1b",
       "row 25: Cannot write ART.ANS: No space left on device", KeepMenuScreen::redraw,
       Left::oldBytes, "ART.ANS", nearlyAPage, "ART.ANS"},
      {"full disk, Overwrite of an empty file", onFullDisk(std::string()), kOverwrite + "\x1b",
       "row 25: Cannot write ART.ANS: No space left on device", KeepMenuScreen::redraw, Left::empty,
       "ART.ANS", ""},
      {"full disk, Overwrite: the old file whole", onFullDisk(nearlyAPage), kOverwrite + "\x1b",
       "row 25: Cannot write ART.ANS: No space left on device", KeepMenuScreen::redraw,
       Left::oldBytes, "ART.ANS", nearlyAPage},
      {"size limit, Overwrite: the old file whole", limited(plainEnd), kOverwrite + "\x1b",
       "row 25: Cannot write ART.ANS: File too large", KeepMenuScreen::redraw, Left::oldBytes,
       "ART.ANS", plainEnd},
      // Through a link the block goes over the old content, which comes back.
      {"size limit, Overwrite through a link: the old file whole",
       [this, plainEnd] {
         workingFile = kEarlier;
         fs::create_directory("elsewhere");
         writeBytes("elsewhere/TARGET.ANS", plainEnd);
         fs::create_symlink("elsewhere/TARGET.ANS", "ART.ANS");
         limit.emplace(plainEnd.size() + 100);
         return std::string();
       },
       kOverwrite + "\x1b", "row 25: Cannot write ART.ANS: File too large", KeepMenuScreen::redraw,
       Left::oldBytes, "elsewhere/TARGET.ANS", plainEnd},
      {"full disk, a new file: made, then removed again", onFullDisk(std::nullopt),
       kNewFile + "\x1b", "row 25: Cannot write ART.ANS: No space left on device",
       KeepMenuScreen::redraw, Left::nothing, "ART.ANS", "", "EARLIER.ASC"},
      {"size limit, a new file runs out half-way: removed again", limited(std::nullopt),
       kNewFile + "\x1b", "row 25: Cannot write ART.ANS: File too large", KeepMenuScreen::redraw,
       Left::nothing, "ART.ANS", "", "EARLIER.ASC"},
      {"size limit, Append after a plain end", limited(plainEnd), kAppend + "\x1b",
       "row 25: Cannot write ART.ANS: File too large", KeepMenuScreen::redraw, Left::oldBytes,
       "ART.ANS", plainEnd},
      {"size limit, Append over an end-of-file mark", limited(endOfFileMark), kAppend + "\x1b",
       "row 25: Cannot write ART.ANS: File too large", KeepMenuScreen::redraw, Left::oldBytes,
       "ART.ANS", endOfFileMark},
      {"a folder without room for a new file",
       [this] {
         workingFile = kEarlier;
         // Locked last, when nothing more has to be made in the folder. The script's x must not
         // dismiss the message; the Esc after it does.
         lock.emplace(folder.path());
         return lock->locked() ? ""
                               : std::string(
                                     "cannot make a folder read-only here (no immutable "
                                     "attribute)");
       },
       kNewFile + "x\x1b", "row 20: Cannot create ART.ANS: ", KeepMenuScreen::keep, Left::nothing,
       "ART.ANS", kOld, "EARLIER.ASC"},
  });
}

// Where the messages stand: on the menu screen before the picture, on the picture's row 25 after.
TEST_F(WriterFaultsTest, MessagesOnTheMenuAndOnThePicture) {
  fs::create_directory("ART.ANS");
  keys(kAppend + "\x1b");
  writeText();
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.back(), "output", "fault_on_menu"));

  // The folder has to go before a file can take its name.
  fs::remove("ART.ANS");
  existing();
  backend.waits.clear();
  limit.emplace(kOld.size() + 100);
  keys(kAppend + "\x1b");
  writeText();
  // This test does not go through run, so it lifts the limit itself, before the comparison with
  // the golden.
  limit.reset();
  EXPECT_TRUE(testsupport::matchesGolden(backend.waits.back(), "output", "fault_on_picture"));
}

}  // namespace
