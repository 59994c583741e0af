// The view scale, the projection and its inverse, and the transform of map units.
#include <gtest/gtest.h>

#include <cmath>

#include "vexa/core/Projection.h"

namespace vexa {
namespace {

TEST(Projection, OneDegreeEastAt39NorthRange64) {
  const ViewScale v = MakeViewScale(39, 77, 64, 1, 175);
  const ScreenPoint p = Project(v, 39, 76);
  EXPECT_NEAR(p.x, 320 + 10000.0 / 64 * 1.3714286 * std::cos(39 / 57.296), 1e-6);
  EXPECT_NEAR(p.x, 486.5, 0.05);
  EXPECT_DOUBLE_EQ(p.y, 175);
  // One degree north on the 200-line screen: 156.25 pixels times 4/7 above row 100.
  const ViewScale low = MakeViewScale(39, 77, 64, 0.5714286, 100);
  EXPECT_NEAR(Project(low, 40, 77).y, 100 - 156.25 * 0.5714286, 1e-6);
}

TEST(Projection, PointsBeyondTwoRangesAreFarOff) {
  // At range 2 the test is |difference in degrees / 2| <= 2, so 4 degrees is still drawn.
  const ViewScale v = MakeViewScale(39, 77, 2, 1, 175);
  struct Case {
    double lat, lon, x, y;
  } cases[] = {
      {39, 72.9, kFarOff, 175},   // 4.1 degrees east
      {39, 81.1, -kFarOff, 175},  // west
      {34.9, 77, 320, kFarOff},   // south
      {43.1, 77, 320, -kFarOff},  // north
  };
  for (const Case& c : cases) {
    const ScreenPoint p = Project(v, c.lat, c.lon);
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.lat << " " << c.lon;
    EXPECT_DOUBLE_EQ(p.y, c.y) << c.lat << " " << c.lon;
  }
  EXPECT_NEAR(Project(v, 39, 73).x, 320 + 4 * 5000 * v.k, 1e-6);  // exactly 2 ranges
}

TEST(Projection, InverseGivesThePointBack) {
  const ViewScale v = MakeViewScale(-33.9, -151.2, 8, 0.5714286, 100);
  const ScreenPoint p = Project(v, -33.85, -151.25);
  double lat = 0, lon = 0;
  Unproject(v, p.x, p.y, lat, lon);
  EXPECT_NEAR(lat, -33.85, 1e-9);
  EXPECT_NEAR(lon, -151.25, 1e-9);
  EXPECT_NEAR(CursorStepDegrees(v), 20 / (1250 * 0.5714286), 1e-12);
}

TEST(Projection, MapUnitsLandWhereTheirDegreesProject) {
  const ViewScale v = MakeViewScale(39, 77, 16, 1, 175);
  const double ppd = 240, lat0 = 40, lon0 = 78;
  const MapTransform t = MakeMapTransform(v, lat0, lon0, ppd, 0, 0);
  // X = 360 is 1.5 degrees east of the origin, Y = 240 one degree south.
  const ScreenPoint p = Project(v, lat0 - 1, lon0 - 1.5);
  EXPECT_NEAR(360 * t.sx + t.x0, p.x, 1e-9);
  EXPECT_NEAR(240 * t.sy + t.y0, p.y, 1e-9);
}

TEST(Projection, MapOriginFarOutsideTheViewStillPlacesTheLines) {
  // Zoomed into a city map: the north-west corner is 0.6 degree away at range 0.125, far more
  // than two ranges, yet the points near the centre must land near the centre.
  const ViewScale v = MakeViewScale(39, 77, 0.125, 1, 175);
  const MapTransform t = MakeMapTransform(v, 39.6, 77.6, 2400, 0, 0);
  EXPECT_NEAR(0.6 * 2400 * t.sx + t.x0, 320, 1e-6);
  EXPECT_NEAR(0.6 * 2400 * t.sy + t.y0, 175, 1e-6);
}

TEST(Projection, DatumOffsetsMoveTheMapUpAndLeft) {
  const ViewScale v = MakeViewScale(39, 77, 1, 1, 175);
  const MapTransform plain = MakeMapTransform(v, 39.2, 77.2, 2400, 0, 0);
  // 1200 yards = 0.01 degree: 100 pixels per 0.01 degree of latitude at range 1.
  const MapTransform moved = MakeMapTransform(v, 39.2, 77.2, 2400, 1200, 1200);
  EXPECT_NEAR(plain.y0 - moved.y0, 100, 1e-6);
  EXPECT_NEAR(plain.x0 - moved.x0, 100 * v.k, 1e-6);
}

}  // namespace
}  // namespace vexa
