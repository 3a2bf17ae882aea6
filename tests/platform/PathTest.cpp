/*
 * Measures paths by distance along their length and moves a follower over them a fixed distance
 * per frame. A Path turns its points, with optional closing and smoothing, into a length and a
 * position for any distance; PathFollower keeps a distance of its own, changes it on Advance and
 * reports a jump past either end. The follower tests use PositionAt as their measure, so they
 * build on the path tests before them.
 */
#include "platform/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace nubo {
namespace {

// Right 10, then down 20: 30 long.
Path Ell() {
  return Path({{0, 0}, {10, 0}, {10, 20}});
}

void ExpectAt(Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(Path, PositionAtDistanceAlongStraightSegments) {
  struct Case {
    bool closed;
    double distance, x, y;
  };
  // The closing side runs from (10, 20) to (0, 0). At distance -5 a closed path wraps to 5 short
  // of its full length, which is 5 away from the origin on that side: 5 * 10 / sqrt(500) across
  // and twice that down.
  const Case cases[] = {
      {false, 0, 0, 0},
      {false, 5, 5, 0},
      {false, 10, 10, 0},
      {false, 15, 10, 5},
      {false, 30, 10, 20},
      {false, -4, 0, 0},
      {false, 31, 10, 20},  // an open path holds its ends
      // Closed, the path runs on from (10, 20) back to (0, 0): 30 + sqrt(500) long.
      {true, 30 + std::sqrt(500.0) / 2, 5, 10},
      {true, 30 + std::sqrt(500.0) + 5, 5, 0},              // and round again
      {true, -5, 5 / std::sqrt(5.0), 10 / std::sqrt(5.0)},  // back along the closing side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.closed ? "closed " : "open ") << c.distance);
    Path path = Ell();
    // Closing comes after construction, so the length has to take in the extra side at this point.
    path.SetClosed(c.closed);
    EXPECT_NEAR(path.Length(), c.closed ? 30 + std::sqrt(500.0) : 30, 1e-9);
    ExpectAt(path.PositionAt(c.distance), c.x, c.y);
  }
}

TEST(Path, RepeatedPointsDoNotBreakTheWay) {
  // The repeated point makes a segment of length 0, where a position worked out as a share of the
  // segment would divide by zero.
  const Path path({{0, 0}, {10, 0}, {10, 0}, {10, 10}});
  EXPECT_EQ(path.Length(), 20);
  ExpectAt(path.PositionAt(10), 10, 0);
  ExpectAt(path.PositionAt(12), 10, 2);
  const Path stutter({{5, 5}, {5, 5}, {15, 5}});
  ExpectAt(stutter.PositionAt(0), 5, 5);
  ExpectAt(stutter.PositionAt(4), 9, 5);
}

TEST(Path, SmoothPathRunsThroughItsPoints) {
  const std::vector<Point> points{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const Path straight(points);
  const Path smooth(points, false, true);
  ExpectAt(smooth.PositionAt(0), 0, 0);
  ExpectAt(smooth.PositionAt(smooth.Length()), 0, 100);
  // Rounding the corners bulges out a little, never cutting them off.
  EXPECT_GT(smooth.Length(), straight.Length());
  EXPECT_LT(smooth.Length(), straight.Length() * 1.2);
  for (const Point& corner : {points[1], points[2]}) {
    double nearest = 1e9;
    // Samples lie 0.25 apart, so one falls within 0.125 of the corner along the path if the path
    // goes through it; 0.2 leaves a little slack.
    for (double d = 0; d <= smooth.Length(); d += 0.25) {
      const Point p = smooth.PositionAt(d);
      nearest = std::min(nearest, std::hypot(p.x - corner.x, p.y - corner.y));
    }
    EXPECT_LT(nearest, 0.2);
  }
  // Closed, it comes back round to its first point without a kink.
  const Path loop(points, true, true);
  ExpectAt(loop.PositionAt(loop.Length()), 0, 0);
  const Point before = loop.PositionAt(loop.Length() - 1), after = loop.PositionAt(1);
  // This is the cosine of the angle between the points 1 before and 1 after the origin, seen from
  // the origin. They lie on opposite sides if the path runs straight on, which gives -1.
  const double turn = (before.x * after.x + before.y * after.y) /
                      (std::hypot(before.x, before.y) * std::hypot(after.x, after.y));
  EXPECT_LT(turn, -0.9);  // nearly straight on through (0, 0); a corner there would give 0
}

TEST(PathFollower, RunsForwardAndJumpsBackPastTheEnd) {
  struct Case {
    double speed;
    std::vector<double> distances;  // after each frame
    std::vector<bool> wrapped;
  };
  // The path is 30 long. From 28, a step of 4 reaches 32 and shows 2; from 6, a step of -8 reaches
  // -2 and shows 28. Landing exactly on 30 or 0 is not yet a jump, but 20 + 70 = 90 is, and it
  // shows 0.
  const Case cases[] = {
      {4, {4, 8, 12, 16, 20, 24, 28, 2, 6}, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {5, {5, 10, 15, 20, 25, 30, 5}, {0, 0, 0, 0, 0, 0, 1}},   // the end itself is shown
      {70, {10, 20, 0}, {1, 1, 1}},                             // faster than the path is long
      {-5, {25, 20, 15, 10, 5, 0, 25}, {0, 0, 0, 0, 0, 0, 1}},  // backwards from the end
      {-8, {22, 14, 6, 28}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    PathFollower follower(Ell(), c.speed);
    // A negative speed starts at the far end; from distance 0 it would jump on the first frame.
    ExpectAt(follower.Position(), c.speed < 0 ? 10 : 0, c.speed < 0 ? 20 : 0);
    for (std::size_t i = 0; i < c.distances.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(follower.Advance(), c.wrapped[i]);
      EXPECT_EQ(follower.Wrapped(), c.wrapped[i]);
      EXPECT_NEAR(follower.Distance(), c.distances[i], 1e-9);
      const Point p = follower.Position(), q = Ell().PositionAt(c.distances[i]);
      ExpectAt(p, q.x, q.y);
    }
  }
}

TEST(PathFollower, DegeneratePathsStayPut) {
  struct Case {
    const char* name;
    std::vector<Point> points;
    Point at;
  };
  const Case cases[] = {
      {"empty", {}, {0, 0}},
      {"one point", {{7, 9}}, {7, 9}},
      {"all in one place", {{3, 4}, {3, 4}, {3, 4}}, {3, 4}},
  };
  for (const Case& c : cases) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (closed ? " closed" : " open"));
      const Path path(c.points, closed);
      // With no length there is nothing to wrap by, so speed has no effect in either direction and
      // no jump is reported.
      EXPECT_EQ(path.Length(), 0);
      for (double speed : {3.0, -5.0}) {
        PathFollower follower(path, speed);
        for (int i = 0; i < 3; ++i) {
          EXPECT_FALSE(follower.Advance());
          EXPECT_EQ(follower.Distance(), 0);
          ExpectAt(follower.Position(), c.at.x, c.at.y);
        }
      }
    }
  }
}

}  // namespace
}  // namespace nubo
