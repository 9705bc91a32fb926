/*
 * Writes small pictures and broken files to the test's temporary folder and checks what
 * loadPictureFile and savePngFile make of them. Pixels are compared as 32-bit ARGB values, exactly
 * for PNG and within bounds for JPEG, which loses detail. A failure shows as a null surface or
 * false together with a text in the error argument. A surface that is loaded belongs to the
 * caller, so the tests free it.
 */
#include "platform/ui/picture_files.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace qm::ui {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
  return fs::path(::testing::TempDir()) / name;
}

// Rows are found by pitch, in bytes, because a row may be padded beyond its pixels. The surface
// must have 32 bits per pixel, which the tests rely on the loader to provide.
std::uint32_t pixel(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// SDL_Color lists red, green, blue, alpha, while the packed value has alpha in its top byte, so
// 0x80204060 becomes {0x20, 0x40, 0x60, 0x80}.
SDL_Color channels(std::uint32_t argb) {
  return {Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

// A 16 × 8 JPEG, red on the left half and blue on the right, at the highest quality.
void writeJpeg(const fs::path& path) {
  constexpr int kWidth = 16, kHeight = 8;
  // The vector starts out as zeros, so green, which the loop never writes, stays 0.
  std::vector<JSAMPLE> rgb(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      JSAMPLE* p = &rgb[(y * kWidth + x) * 3];
      p[0] = x < kWidth / 2 ? 255 : 0;
      p[2] = x < kWidth / 2 ? 0 : 255;
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  // A fatal assertion returns from this helper but not from the test that called it; the load
  // there then fails with its own message.
  ASSERT_NE(file, nullptr);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager must be in place before the compressor is created, since libjpeg reports
  // problems through it from then on.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Derives its settings from the input colour space, so that must be set first; the quality comes
  // after it because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and picks the next
    // row.
    JSAMPROW row = &rgb[info.next_scanline * kWidth * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Finishing writes the remaining data to the file, so the file is closed last.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

TEST(PictureFiles, APngKeepsItsColoursAndTransparencyThroughWritingAndReading) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  // The half-transparent and fully transparent entries matter most: an exact match after reading
  // shows that colours were not multiplied by alpha on the way.
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                   0x80204060, 0x00000000, 0xFFFFFFFF};
  for (int i = 0; i < 6; ++i) {
    auto* row = static_cast<std::uint8_t*>(source->pixels) + (i / 3) * source->pitch;
    reinterpret_cast<std::uint32_t*>(row)[i % 3] = colours[i];
  }
  const fs::path path = scratch("colours.png");
  std::string error;
  ASSERT_TRUE(savePngFile(source, path.string(), error)) << error;
  SDL_FreeSurface(source);

  SDL_Surface* read = loadPictureFile(path.string(), error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->format->format, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(read->w, 3);
  ASSERT_EQ(read->h, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pixel(read, i % 3, i / 3), colours[i]) << "pixel " << i;
  SDL_FreeSurface(read);
}

TEST(PictureFiles, AJpegIsReadOpaqueWithItsChannelsInPlace) {
  const fs::path path = scratch("halves.jpg");
  writeJpeg(path);
  std::string error;
  SDL_Surface* read = loadPictureFile(path.string(), error);
  ASSERT_NE(read, nullptr) << error;
  ASSERT_EQ(read->w, 16);
  ASSERT_EQ(read->h, 8);
  // Columns 2 and 13 lie well away from the colour edge at x = 8, where compression may blend the
  // halves. The limits 240 and 16 allow for small losses but would catch red and blue being
  // swapped.
  const SDL_Color left = channels(pixel(read, 2, 4)), right = channels(pixel(read, 13, 4));
  EXPECT_EQ(left.a, 255);
  EXPECT_GT(left.r, 240);
  EXPECT_LT(left.b, 16);
  EXPECT_EQ(right.a, 255);
  EXPECT_GT(right.b, 240);
  EXPECT_LT(right.r, 16);
  SDL_FreeSurface(read);
}

TEST(PictureFiles, AFileThatIsNoPictureIsRefusedWithTheReason) {
  const fs::path text = scratch("notes.png");
  std::ofstream(text) << "not a picture at all";
  // A JPEG's first bytes followed by rubbish: libjpeg gives up inside its header.
  const fs::path broken = scratch("broken.jpg");
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before the
  // file is read.
  std::ofstream(broken, std::ios::binary)
      << std::string("\xFF\xD8\xFF\xE0", 4) << std::string(64, '\x13');
  const fs::path brokenPng = scratch("broken.png");
  std::ofstream(brokenPng, std::ios::binary) << "\x89PNG\r\n\x1A\n" << std::string(40, '\x07');
  const struct {
    fs::path file;
    std::string reason;
  } cases[] = {
      {scratch("missing.png"), "cannot open"},
      {text, "not a PNG or JPEG picture"},
      {broken, ""},
      {brokenPng, ""},
  };
  for (const auto& c : cases) {
    // Declared anew for each case, so a message from the previous one cannot satisfy the checks.
    std::string error;
    EXPECT_EQ(loadPictureFile(c.file.string(), error), nullptr) << c.file;
    EXPECT_FALSE(error.empty()) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
}

TEST(PictureFiles, AFailedWriteSaysWhyAndLeavesNoFile) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGB888);
  // The parent folder does not exist, so the file cannot be opened for writing, and saving is
  // expected not to create the folder.
  const fs::path path = scratch("no-such-folder") / "out.png";
  std::string error;
  EXPECT_FALSE(savePngFile(source, path.string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(path));
  SDL_FreeSurface(source);
}

}  // namespace
}  // namespace qm::ui
