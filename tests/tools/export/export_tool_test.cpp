// The built roseheart-export on small content folders: what the video holds, how close its
// pictures and sound are to the show's, that it comes out the same every time, and how it
// fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "tests/show/show_fixture.h"
#include "tests/tools/export/decoded_media.h"
#include "tools/common/input_script.h"

namespace roseheart::exporter::test {
namespace {

namespace fs = std::filesystem;
namespace gfx = rh::gfx;
using rh::sys::Millis;
using roseheart::test::ContentFolder;

constexpr gfx::Size kScreen{320, 240};
constexpr int kFps = 30;
constexpr int kToneHz = 1000;

// The sample's colours that fill most of its screen: a rose's red, the sky's blue, and white.
constexpr gfx::Pixel kRoseRed = gfx::MakePixel(196, 28, 52);
constexpr gfx::Pixel kSkyBlue = gfx::MakePixel(16, 18, 58);
constexpr gfx::Pixel kWhite = gfx::MakePixel(255, 255, 255);

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct ToolResult {
  int status = -1;
  std::string errors;
};

ToolResult RunTool(const std::vector<std::string>& arguments) {
  std::string command = ROSEHEART_EXPORT_TOOL;
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " 2>&1 >/dev/null";
  ToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe))
    result.errors.append(chunk, got);
  const int wait = pclose(pipe);
  result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return result;
}

// A show on three bands of the sample's colours, whose heart climbs in 1.45 s and whose
// highlight takes 2.9 s a lap, with a pure tone for music.
ContentFolder BandedShow(bool music) {
  ContentFolder content = ContentFolder::Standard(0, 50, 100);
  content.Roses(roseheart::test::SolidRose(kRoseRed),
                roseheart::test::SolidRose(gfx::MakePixel(238, 78, 96)));
  gfx::Bitmap bands = *gfx::Bitmap::Create(3, 1);
  bands.Set(0, 0, kRoseRed);
  bands.Set(1, 0, kSkyBlue);
  bands.Set(2, 0, kWhite);
  content.Background(roseheart::test::BmpOf(bands));
  if (music) {
    // Written as WAV, which the show's player takes under any name: an MP3 would begin with its
    // encoder's silence, and the tone's start would be the file's business, not the exporter's.
    const std::string tone = "sox -n -r 44100 -c 2 -t wav '" + content.Path() +
                             "/Music_BG.mp3' synth 2 sine " + std::to_string(kToneHz);
    EXPECT_EQ(std::system(tone.c_str()), 0);
  }
  return content;
}

// Clicks a rose once the heart stands, the last one placed whose corner is on the small screen:
// its message box is open from then on.
std::string ClickScript() {
  for (int k = 30; k >= 1; --k) {
    const gfx::Point corner = roseheart::test::HeartPoint(k, kScreen);
    if (gfx::Rect{0, 0, kScreen.width, kScreen.height}.Contains(corner)) {
      return "2000 click " + std::to_string(corner.x) + " " + std::to_string(corner.y) + "\n";
    }
  }
  ADD_FAILURE() << "no rose on the screen";
  return "";
}

// The headless screen at the given times, as the preview's screenshots show it.
std::map<Millis, gfx::Bitmap> Screenshots(const std::string& content, const std::string& script,
                                          const std::vector<Millis>& times) {
  std::map<Millis, gfx::Bitmap> shots;
  HeadlessShowOptions show;
  show.contentFolder = content;
  show.screen = kScreen;
  show.until = times.back() + 1;
  show.inputs = tools::ParseInputScript(script, kScreen).Value();
  show.prepare = [&](rh::backend::HeadlessBackend& backend) {
    for (Millis t : times) {
      backend.CaptureAt(t, [&shots](const gfx::Bitmap& screen, Millis at) { shots[at] = screen; });
    }
  };
  RunShowHeadless(show);
  return shots;
}

// The types of the top-level boxes of an MP4 file, in order.
std::vector<std::string> TopLevelBoxes(const std::string& bytes) {
  std::vector<std::string> types;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    std::uint64_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    types.push_back(bytes.substr(at + 4, 4));
    if (size == 1 && at + 16 <= bytes.size()) {
      size = 0;
      for (std::size_t i = 8; i < 16; ++i) size = size << 8 | byte(i);
    }
    if (size < 8) break;
    at += size;
  }
  return types;
}

// BT.709 luma, full range.
double Luma(gfx::Pixel p) {
  return 0.2126 * ((p >> 16) & 0xff) + 0.7152 * ((p >> 8) & 0xff) + 0.0722 * (p & 0xff);
}

// The PSNR of the luma, as video quality is usually measured: 4:2:0 video keeps a quarter of
// the colour detail by design, and the fixtures' hard red-on-blue edges are its worst case.
double Psnr(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  double squares = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const double d = Luma(a.At(x, y)) - Luma(b.At(x, y));
      squares += d * d;
    }
  }
  const double mse = squares / (1.0 * a.Width() * a.Height());
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Root mean square of the left channel over samples [from, to).
double Loudness(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += stereo[2 * i] * stereo[2 * i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// One export of the banded show with its click, shared by the cases that look at it.
class ExportedShowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content_ = new ContentFolder(BandedShow(true));
    outputs_ = new rh::test::TempFolder();
    const std::string script = outputs_->Write("input.txt", ClickScript());
    result_ = new ToolRun{RunTool({content_->Path(), "-o", outputs_->Path() + "/show.mp4",
                                   "--screen", "320x240", "--input", script})};
    media_ = new DecodedMedia(DecodeMedia(outputs_->Path() + "/show.mp4"));
  }
  static void TearDownTestSuite() {
    delete media_;
    delete result_;
    delete outputs_;
    delete content_;
  }

  using ToolRun = ToolResult;
  static inline ContentFolder* content_ = nullptr;
  static inline rh::test::TempFolder* outputs_ = nullptr;
  static inline ToolRun* result_ = nullptr;
  static inline DecodedMedia* media_ = nullptr;
};

// The heart is complete at 1450 ms; one lap of 29 steps of 100 ms later the video ends.
constexpr Millis kVideoEnd = 1450 + 29 * 100;

TEST_F(ExportedShowTest, HoldsH264AndAacOfTheScreenUpToOneLapAfterTheHeart) {
  ASSERT_EQ(result_->status, 0) << result_->errors;
  EXPECT_EQ(result_->errors, "");
  ASSERT_TRUE(media_->opened);
  EXPECT_EQ(media_->videoCodec, "h264");
  EXPECT_EQ(media_->audioCodec, "aac");
  EXPECT_EQ(media_->width, kScreen.width);
  EXPECT_EQ(media_->height, kScreen.height);
  EXPECT_EQ(media_->pixelFormat, "yuv420p");
  EXPECT_EQ(media_->colorSpace, "bt709");
  EXPECT_EQ(media_->colorRange, "tv");
  EXPECT_EQ(media_->audioChannels, 2);
  EXPECT_EQ(media_->audioRate, 48000);
  const long long frames = (kVideoEnd * kFps + 999) / 1000;
  EXPECT_NEAR(static_cast<double>(media_->frames.size()), static_cast<double>(frames), 1.0);
  EXPECT_NEAR(media_->videoSeconds, kVideoEnd / 1000.0, 1.0 / kFps);
  // Fast start: the index comes before the media data, so that the video plays as it streams.
  const std::vector<std::string> boxes = TopLevelBoxes(ReadAll(outputs_->Path() + "/show.mp4"));
  const auto index = std::find(boxes.begin(), boxes.end(), "moov");
  EXPECT_LT(index, std::find(boxes.begin(), boxes.end(), "mdat"));
}

// Frames during the climb, on the finished heart and with the message box open look like the
// headless screen at their times; the first frame's flat fields keep their colours.
TEST_F(ExportedShowTest, FramesMatchTheScreenshotsOfTheirTimes) {
  ASSERT_EQ(result_->status, 0) << result_->errors;
  const std::vector<int> chosen = {0, 25, 50, 65, 90, 120};
  std::vector<Millis> times;
  for (int k : chosen) times.push_back(k * 1000 / kFps);
  const std::map<Millis, gfx::Bitmap> shots = Screenshots(content_->Path(), ClickScript(), times);
  ASSERT_GT(media_->frames.size(), 120u);
  for (int k : chosen) {
    const Millis t = k * 1000 / kFps;
    EXPECT_GE(Psnr(media_->frames[k], shots.at(t)), 38.0) << "frame " << k << " at " << t;
  }
  const gfx::Bitmap& first = media_->frames[0];
  for (int band = 0; band < 3; ++band) {
    const gfx::Point centre{kScreen.width * (2 * band + 1) / 6, 20};
    const gfx::Pixel want = shots.at(0).At(centre.x, centre.y);
    const gfx::Pixel got = first.At(centre.x, centre.y);
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR((got >> shift) & 0xff, (want >> shift) & 0xff, 3)
          << "band " << band << " channel " << shift / 8;
    }
  }
}

TEST_F(ExportedShowTest, SoundIsTheToneFromTheStartFadedAtTheEnd) {
  ASSERT_EQ(result_->status, 0) << result_->errors;
  const std::vector<float>& sound = media_->audio;
  const std::size_t samples = sound.size() / 2;
  ASSERT_GT(samples, 48000u * 3);
  // The show starts its music at once: the tone sounds within the first audio frame.
  std::size_t first = 0;
  while (first < samples && std::fabs(sound[2 * first]) < 0.05f) ++first;
  EXPECT_LT(first, 1024u);
  // Zero crossings over a second (the second play of the looped 2 s tone included) give its
  // frequency.
  int crossings = 0;
  for (std::size_t i = 48000 + 1; i < 2 * 48000; ++i) {
    if ((sound[2 * i - 2] < 0) != (sound[2 * i] < 0)) ++crossings;
  }
  EXPECT_NEAR(crossings / 2.0, kToneHz, kToneHz * 0.02);
  const std::size_t end = static_cast<std::size_t>(kVideoEnd) * 48;
  EXPECT_NEAR(static_cast<double>(samples), static_cast<double>(end), 2048.0);
  const double middle = Loudness(sound, 48000, 2 * 48000);
  const double last = Loudness(sound, std::min(samples, end) - 960, std::min(samples, end));
  EXPECT_GT(middle, 0.1);
  EXPECT_LT(last, middle * 0.1);
}

// Two exports of the same content in each container, and what the .webm holds.
TEST(ExportToolTest, SameContentGivesTheSameBytes) {
  ContentFolder content = BandedShow(true);
  rh::test::TempFolder outputs;
  for (const std::string extension : {".mp4", ".webm"}) {
    std::vector<std::string> files;
    for (const char* name : {"a", "b"}) {
      files.push_back(outputs.Path() + "/" + name + extension);
      const ToolResult run =
          RunTool({content.Path(), "-o", files.back(), "--screen", "64x48", "--until", "1500"});
      ASSERT_EQ(run.status, 0) << run.errors;
    }
    const std::string bytes = ReadAll(files[0]);
    EXPECT_FALSE(bytes.empty()) << extension;
    EXPECT_TRUE(bytes == ReadAll(files[1])) << extension;
  }
  const DecodedMedia media = DecodeMedia(outputs.Path() + "/a.webm");
  EXPECT_EQ(media.videoCodec, "vp9");
  EXPECT_EQ(media.audioCodec, "opus");
  EXPECT_EQ(media.colorSpace, "bt709");
  EXPECT_NEAR(static_cast<double>(media.frames.size()), 45.0, 1.0);
}

// Where the video ends when the heart's lap does not: the show ending through its menu, or
// ten virtual minutes without a complete heart.
TEST(ExportToolTest, TheVideoEndsWithTheShowOrAfterTenMinutes) {
  rh::test::TempFolder outputs;
  // The menu opens at the pointer + 3; its one item lies just below that.
  const std::string script = outputs.Write("input.txt", "1000 rclick 5 100\n1400 click 17 112\n");
  ContentFolder quick = ContentFolder::Standard(0, 0, 200);
  const std::string ended = outputs.Path() + "/ended.mp4";
  const ToolResult endedRun =
      RunTool({quick.Path(), "-o", ended, "--screen", "320x240", "--input", script});
  ASSERT_EQ(endedRun.status, 0) << endedRun.errors;
  const DecodedMedia endedMedia = DecodeMedia(ended);
  EXPECT_NEAR(static_cast<double>(endedMedia.frames.size()), 1400.0 * kFps / 1000, 1.0);

  // A rose every 100 s: the heart would be complete after 48 minutes.
  ContentFolder slow = ContentFolder::Standard(0, 100000, 200);
  const std::string capped = outputs.Path() + "/capped.mp4";
  const ToolResult cappedRun =
      RunTool({slow.Path(), "-o", capped, "--screen", "64x48", "--fps", "1"});
  ASSERT_EQ(cappedRun.status, 0) << cappedRun.errors;
  EXPECT_NE(cappedRun.errors.find(
                "roseheart-export: the heart was not complete after 10 minutes: the video ends "
                "there\n"),
            std::string::npos)
      << cappedRun.errors;
  const DecodedMedia cappedMedia = DecodeMedia(capped);
  EXPECT_NEAR(static_cast<double>(cappedMedia.frames.size()), 600.0, 1.0);
}

TEST(ExportToolTest, NoMusicGivesNoSoundTrackAndSaysWhy) {
  ContentFolder content = BandedShow(false);
  rh::test::TempFolder outputs;
  const std::string file = outputs.Path() + "/quiet.mp4";
  const ToolResult run =
      RunTool({content.Path(), "-o", file, "--screen", "64x48", "--until", "500"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("roseheart-export: no sound: the music"), std::string::npos)
      << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1);
  const DecodedMedia media = DecodeMedia(file);
  EXPECT_EQ(media.videoCodec, "h264");
  EXPECT_EQ(media.audioCodec, "");
}

TEST(ExportToolTest, UsageErrorsExitWith2AndOneLine) {
  ContentFolder content = ContentFolder::Standard();
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{content.Path()}, "no output: give -o FILE.mp4 or -o FILE.webm"},
      {{"-o", "show.avi"}, "--output: expected a file ending in .mp4 or .webm, found \"show.avi\""},
      {{"-o", "a.mp4", "--screen", "321x240"},
       "--screen: expected WxH with even sides from 2 to 8192, e.g. 1920x1080, found \"321x240\""},
      {{"-o", "a.mp4", "--fps", "0"}, "--fps: expected 1 to 120, found \"0\""},
      {{"-o", "a.mp4", "--quality", "101"}, "--quality: expected 0 to 100, found \"101\""},
      {{"-o", "a.mp4", "--until", "soon"},
       "--until: expected milliseconds from 1 to 86400000, found \"soon\""},
      {{"-o", "a.mp4", "--speed", "2"}, "unknown option '--speed' (see --help)"},
      {{"-o", "a.mp4", "--fps"}, "option '--fps' needs a value (see --help)"},
      {{"-o", "a.mp4", "one", "two"}, "unexpected argument \"two\" (see --help)"},
  };
  for (const auto& c : cases) {
    const ToolResult run = RunTool(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.errors, "roseheart-export: " + c.message + "\n");
  }
  const ToolResult help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.errors, "");
}

TEST(ExportToolTest, AFolderThatCannotBeWrittenFailsWithExit1AndNoFile) {
  ContentFolder content = ContentFolder::Standard();
  rh::test::TempFolder outputs;
  const ToolResult run =
      RunTool({content.Path(), "-o", outputs.Path() + "/missing/show.mp4", "--until", "100"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.starts_with("roseheart-export: cannot write \"")) << run.errors;
  EXPECT_FALSE(fs::exists(outputs.Path() + "/missing"));
}

// Starts the exporter on `content` for an hour of video, writing to `file`, with what it says
// going to `errors`; `fileSizeLimit` bytes, when not 0, stand for a disk that is full then.
pid_t StartLongExport(const std::string& content, const std::string& file,
                      const std::string& errors, rlim_t fileSizeLimit) {
  const pid_t child = fork();
  if (child != 0) return child;
  const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(out, STDERR_FILENO);
  if (fileSizeLimit != 0) {
    // Past the limit a write fails, as on a full disk, instead of ending the process.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  execl(ROSEHEART_EXPORT_TOOL, ROSEHEART_EXPORT_TOOL, content.c_str(), "-o", file.c_str(),
        "--screen", "64x48", "--until", "3600000", nullptr);
  _exit(127);
}

TEST(ExportToolTest, AFullDiskFailsWithExit1AndLeavesNoFile) {
  ContentFolder content = ContentFolder::Standard();
  rh::test::TempFolder outputs, logs;
  const std::string errors = logs.Path() + "/errors.txt";
  const pid_t child = StartLongExport(content.Path(), outputs.Path() + "/show.webm", errors, 20000);
  ASSERT_GT(child, 0);
  int wait = 0;
  waitpid(child, &wait, 0);
  EXPECT_TRUE(WIFEXITED(wait));
  EXPECT_EQ(WEXITSTATUS(wait), 1);
  EXPECT_TRUE(ReadAll(errors).starts_with("roseheart-export: cannot write \"")) << ReadAll(errors);
  EXPECT_TRUE(fs::is_empty(outputs.Path()));
}

// Ctrl-C in the middle of a long export: the half-written file goes, under either name.
TEST(ExportToolTest, AnInterruptLeavesNoFileBehind) {
  ContentFolder content = ContentFolder::Standard();
  rh::test::TempFolder outputs, logs;
  const std::string errors = logs.Path() + "/errors.txt";
  const pid_t child = StartLongExport(content.Path(), outputs.Path() + "/show.mp4", errors, 0);
  ASSERT_GT(child, 0);
  // Wait for the temporary file, then a little more, so that frames are being written.
  for (int i = 0; i < 500 && fs::is_empty(outputs.Path()); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(child, SIGINT);
  int wait = 0;
  waitpid(child, &wait, 0);
  EXPECT_TRUE(WIFEXITED(wait));
  EXPECT_EQ(WEXITSTATUS(wait), 1);
  EXPECT_EQ(ReadAll(errors), "roseheart-export: interrupted: nothing written\n");
  EXPECT_TRUE(fs::is_empty(outputs.Path()));
}

}  // namespace
}  // namespace roseheart::exporter::test
