#include "simulation/looks/TableLooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "recognition/SlotRecognition.h"
#include "simulation/game/BuiltInDeal.h"
#include "simulation/game/Card.h"
#include "simulation/game/TableGeometry.h"
#include "simulation/looks/TypefaceGlyphs.h"
#include "simulation/table/DesignGlyphs.h"
#include "support/BuiltInPictures.h"

namespace tallovik {
namespace {

// FNV-1a over a picture's bytes and size: a short fingerprint of a whole frame.
uint64_t Fingerprint(const Bitmap& bitmap) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](uint64_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  add(static_cast<uint64_t>(bitmap.Width()));
  add(static_cast<uint64_t>(bitmap.Height()));
  for (uint8_t byte : bitmap.Bytes())
    add(byte);
  return hash;
}

DrawnLook Look(uint32_t number) {
  std::string error;
  const std::optional<DrawnLook> drawn = LookFromSeed(number, error);
  if (!drawn) {
    ADD_FAILURE() << error;
    return DrawnLook{};
  }
  return *drawn;
}

std::shared_ptr<const TypefaceGlyphSource> Typeface(std::string_view file,
                                                    GlyphRendering rendering) {
  TypefaceGlyphOptions options;
  options.FontFile = std::string(file);
  options.Rendering = rendering;
  std::string error;
  auto source = TypefaceGlyphSource::Open(options, error);
  EXPECT_TRUE(source) << error << " (scripts/setup installs the fonts)";
  return source;
}

// One card alone in the hand row, drawn with the look: the window and the card's left border.
struct OneCard {
  Bitmap Window;
  TableGeometry Geometry;
  int32_t X = 0;
  int32_t Y = 0;
};
OneCard DrawOneCard(const TableLook& look, const char* card, int32_t width = 800,
                    int32_t height = 700) {
  const TableRenderer renderer(width, height, look);
  TableState table;
  table.Hand = Cards(card);
  OneCard drawn{renderer.Render(table), renderer.Geometry(), 0, renderer.Geometry().HandTop};
  drawn.X = HandCardXs(drawn.Geometry, 1)[0];
  return drawn;
}

// The corner of a card where the rank glyph lies, as the counter's glyph search sees it: from the
// glyph column to two columns before the next card's border, from the glyph row down past the
// tallest glyph.
Bitmap GlyphCorner(const OneCard& card) {
  const TableGeometry& g = card.Geometry;
  const int32_t left = card.X + g.GlyphLeft;
  const int32_t right = card.X + g.CardPitch - 2;
  const int32_t top = card.Y + g.GlyphTop - 1;
  const int32_t bottom = top + g.GlyphHeight + 4;
  Bitmap corner(right - left + 1, bottom - top + 1);
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x)
      corner.SetPixel(x - left, y - top, card.Window.ColorAt(x, y));
  }
  return corner;
}

// Pixels of the corner that are neither the paper nor the glyph's ink: blends of the two.
int32_t BlendedPixels(const Bitmap& corner, Rgb paper, Rgb ink) {
  int32_t blended = 0;
  for (int32_t y = 0; y < corner.Height(); ++y) {
    for (int32_t x = 0; x < corner.Width(); ++x) {
      const Rgb color = corner.ColorAt(x, y);
      if (color != paper && color != ink)
        ++blended;
    }
  }
  return blended;
}

TEST(TableLooks, LookZeroDrawsTheTableAsBeforeLooksExisted) {
  // Fingerprints of frames drawn before the renderer had looks: the built-in deal's busiest
  // moments (hand, both plays with the glare, bottom cards, own play) at the three sizes.
  struct Case {
    int32_t width;
    int32_t height;
    size_t step;
    uint64_t fingerprint;
  };
  const Case cases[] = {
      {701, 601, 20, 4614032031382570959ull},
      {800, 700, 20, 3861554118391357992ull},
      {899, 799, 20, 789571231479526124ull},
      {800, 700, 35, 11233487317783465687ull},
  };
  const Timeline steps = BuiltInDeal().Steps;
  const TableLook look = Look(0).Look;
  for (const Case& c : cases) {
    const Bitmap frame = RenderTable(steps.at(c.step).Table, c.width, c.height, look);
    EXPECT_EQ(Fingerprint(frame), c.fingerprint)
        << c.width << " x " << c.height << " step " << c.step;
    EXPECT_EQ(Fingerprint(frame), Fingerprint(RenderTable(steps[c.step].Table, c.width, c.height)));
  }
}

TEST(TableLooks, AnAntiAliasedLookDrawsOtherPixelsThanTheDesignsYetReadsRight) {
  // Look 12: the cell designs anti-aliased on the pixel grid, on the default paper and felt.
  const DrawnLook drawn = Look(12);
  ASSERT_TRUE(drawn.Look.RankGlyphs) << drawn.Text;
  ASSERT_EQ(drawn.Look.Paper, TableLook{}.Paper) << drawn.Text;
  // (The Q's design is 16 rows high, as tall as the table's glyphs: it comes out without rims.)
  for (const char* card : {"KS", "10H", "AS", "7D"}) {
    const Bitmap designed = GlyphCorner(DrawOneCard(TableLook{}, card));
    const Bitmap other = GlyphCorner(DrawOneCard(drawn.Look, card));
    EXPECT_NE(designed, other) << card;
    EXPECT_GT(BlendedPixels(other, drawn.Look.Paper,
                            IsRedSuit(Cards(card)[0].CardSuit) ? Rgb{210, 16, 24} : Rgb{0, 0, 0}),
              0)
        << card;
  }
  const LookReading reading = ReadLookAt100(drawn.Look, testing::BuiltInPictures());
  EXPECT_TRUE(reading.ReadsRight) << drawn.Text << "\n" << reading.Why;
}

TEST(TableLooks, TypefaceGlyphsFitTheCornerAtEveryTableSize) {
  // The smallest, default and largest table: glyph heights 14, 16 and 18 rows.
  const std::pair<int32_t, int32_t> sizes[] = {{701, 601}, {800, 700}, {899, 799}};
  for (const LookFont& font : LookFonts()) {
    for (GlyphRendering rendering : {GlyphRendering::AntiAliased, GlyphRendering::BiLevel}) {
      const auto source = Typeface(font.File, rendering);
      if (!source)
        continue;
      for (const auto& [width, height] : sizes) {
        const TableGeometry g = MakeTableGeometry(width, height);
        const int32_t room = g.CardPitch - g.GlyphLeft - 2;
        const auto glyphs = source->DrawRanks(g.GlyphHeight, room);
        SCOPED_TRACE(std::string(font.File) +
                     (rendering == GlyphRendering::BiLevel ? " bi-level " : " anti-aliased ") +
                     std::to_string(width));
        bool blended = false;
        for (size_t r = 0; r < glyphs.size(); ++r) {
          const CoverageGlyph& glyph = glyphs[r];
          ASSERT_GT(glyph.Width, 0) << "rank " << r;
          EXPECT_LE(glyph.Width, room) << "rank " << r;
          EXPECT_GE(glyph.Top, 0) << "rank " << r;
          for (uint8_t coverage : glyph.Coverage) {
            blended = blended || (coverage != 0 && coverage != 255);
          }
        }
        EXPECT_EQ(blended, rendering == GlyphRendering::AntiAliased);
        // The 10's digits stand side by side with paper between them, about as tall as the
        // figure 0 was asked to be (narrowed to fit, a curve may lose or gain a rim row).
        const CoverageGlyph& ten = glyphs[9];
        EXPECT_NEAR(ten.Height, g.GlyphHeight, 1);
        bool paperColumn = false;
        for (int32_t x = 1; x + 1 < ten.Width && !paperColumn; ++x) {
          bool empty = true;
          for (int32_t y = 0; y < ten.Height; ++y)
            empty = empty && ten.At(x, y) == 0;
          paperColumn = empty;
        }
        EXPECT_TRUE(paperColumn);
      }
    }
  }
}

TEST(TableLooks, AntiAliasedTypefacesBlendInkIntoThePaperAtTheRimsBiLevelOnesDoNot) {
  const std::string_view font = LookFonts()[1].File;  // DejaVu Sans Bold
  const Rgb tint{251, 252, 255};
  for (GlyphRendering rendering : {GlyphRendering::AntiAliased, GlyphRendering::BiLevel}) {
    TableLook look;
    look.Paper = tint;
    look.RankGlyphs = Typeface(font, rendering);
    for (const char* card : {"QH", "8S"}) {
      const OneCard drawn = DrawOneCard(look, card);
      const Bitmap corner = GlyphCorner(drawn);
      const Rgb ink = std::string_view(card) == "QH" ? Rgb{210, 16, 24} : Rgb{0, 0, 0};
      const int32_t blended = BlendedPixels(corner, tint, ink);
      if (rendering == GlyphRendering::AntiAliased)
        EXPECT_GT(blended, 0) << card;
      else
        EXPECT_EQ(blended, 0) << card;
      // The glyph is there, in the corner of a tinted card.
      EXPECT_NE(corner, Bitmap(corner.Width(), corner.Height(), tint)) << card;
      EXPECT_EQ(drawn.Window.ColorAt(drawn.X + 1, drawn.Y + 1), tint) << card;
    }
  }
}

TEST(TableLooks, EveryLooksColoursReadAsTheTableNeedsAndTheDrawingUsesThem) {
  // Paper white, border and felt black to the black-and-white conversion; and over the looks,
  // each way of varying a look turns up.
  std::set<std::string> seen;
  for (uint32_t number = 1; number <= 200; ++number) {
    const DrawnLook drawn = Look(number);
    const TableLook& look = drawn.Look;
    SCOPED_TRACE(drawn.Text);
    auto classOf = [](Rgb c) { return ClassifyPixel(c.Red, c.Green, c.Blue); };
    EXPECT_EQ(classOf(look.Paper), kPaperClass);
    EXPECT_EQ(classOf(look.Border), kBlackInkClass);
    EXPECT_EQ(classOf(look.FeltLight), kBlackInkClass);
    EXPECT_EQ(classOf(look.FeltDark), kBlackInkClass);
    EXPECT_TRUE(look.RankGlyphs);
    if (look.Paper != TableLook{}.Paper)
      seen.insert("tinted paper");
    if (look.Border != TableLook{}.Border)
      seen.insert("grey border");
    if (look.FeltLight != TableLook{}.FeltLight)
      seen.insert("other felt");
    if (dynamic_cast<const TypefaceGlyphSource*>(look.RankGlyphs.get()))
      seen.insert("typeface");
    if (dynamic_cast<const DesignGlyphSource*>(look.RankGlyphs.get()))
      seen.insert("designs anti-aliased");
    if (number <= 8) {
      const OneCard card = DrawOneCard(look, "5C");
      EXPECT_EQ(card.Window.ColorAt(card.X + card.Geometry.CardWidth / 2, card.Y + 1), look.Paper);
      EXPECT_EQ(card.Window.ColorAt(card.X, card.Y + card.Geometry.CardHeight / 2), look.Border);
      // The middle of the table is bare felt, at its lightest.
      EXPECT_EQ(card.Window.ColorAt(card.Geometry.WindowWidth / 2, card.Geometry.WindowHeight / 2),
                look.FeltLight);
    }
  }
  EXPECT_EQ(seen, (std::set<std::string>{"tinted paper", "grey border", "other felt", "typeface",
                                         "designs anti-aliased"}));
}

TEST(TableLooks, AFontThatCannotBeReadIsReportedNotDrawn) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string missing = (folder / "tallovik-no-such-font.ttf").string();
  const std::string notAFont = (folder / "tallovik-not-a-font.ttf").string();
  {
    std::FILE* file = std::fopen(notAFont.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("plain text, no outlines", file);
    std::fclose(file);
  }
  for (const std::string& path : {missing, notAFont}) {
    TypefaceGlyphOptions options;
    options.FontFile = path;
    std::string error;
    EXPECT_FALSE(TypefaceGlyphSource::Open(options, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  std::filesystem::remove(notAFont);
}

TEST(TableLooks, TheReportSaysForEveryLookWhetherItReadsAndWhyNot) {
  const LooksReport report = ReportLooks(3, 2);
  EXPECT_EQ(report.Drawn, 3);
  EXPECT_EQ(report.Undrawable, 0);
  EXPECT_EQ(report.ReadRight.size() + report.Failures.size(), 3u);
  for (const std::string& failure : report.Failures) {
    EXPECT_EQ(failure.rfind("look ", 0), 0u) << failure;
    EXPECT_NE(failure.find("board "), std::string::npos) << failure;
  }
  EXPECT_EQ(LooksSummary(report).rfind(
                "looks: 3 drawn, " + std::to_string(report.ReadRight.size()) + " read right", 0),
            0u);
}

}  // namespace
}  // namespace tallovik
