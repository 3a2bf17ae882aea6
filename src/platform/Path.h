// Paths in field coordinates and a follower that travels one at a steady speed, as the UFO flies
// its flight paths.
//
// A Path is a list of points joined by straight segments, open or closed (a closed path runs on
// from its last point back to its first), or smoothed into a curve through every point. Distances
// are measured along the path, so a follower at a fixed speed moves evenly however the points are
// spaced. A PathFollower is the state an entity keeps: its own copy of the path, its speed and
// the distance travelled. It runs forever: past the far end in its direction of travel it jumps
// back to where it began and goes on.
#pragma once

#include <utility>
#include <vector>

#include "platform/Types.h"

namespace nubo {

class Path {
 public:
  Path() = default;
  // smooth: a Catmull-Rom curve through the points, measured on a fine polyline.
  explicit Path(std::vector<Point> points, bool closed = false, bool smooth = false);

  void AddPoint(double x, double y);
  void SetClosed(bool closed);
  void SetSmooth(bool smooth);
  const std::vector<Point>& Points() const { return points_; }
  bool Closed() const { return closed_; }
  bool Smooth() const { return smooth_; }

  double Length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // The point `distance` along the path: clamped to the ends of an open path, taken round and
  // round a closed one. A path without points is at (0, 0).
  Point PositionAt(double distance) const;

 private:
  void Rebuild();

  std::vector<Point> points_;
  bool closed_ = false;
  bool smooth_ = false;
  std::vector<Point> line_;      // the polyline actually travelled
  std::vector<double> lengths_;  // distance along line_ at each of its points
};

class PathFollower {
 public:
  PathFollower() = default;
  // speed in units per frame; below 0 it starts at the end and runs towards the start.
  PathFollower(Path path, double speed) { Start(std::move(path), speed); }

  void Start(Path path, double speed);
  // Moves one frame along; true when it jumped back this frame. A path of zero length stays put.
  bool Advance();

  Point Position() const { return path_.PositionAt(distance_); }
  bool Wrapped() const { return wrapped_; }
  double Distance() const { return distance_; }
  void SetDistance(double distance);  // taken into 0 .. length
  double Speed() const { return speed_; }
  void SetSpeed(double speed) { speed_ = speed; }
  const Path& GetPath() const { return path_; }

 private:
  Path path_;
  double speed_ = 0;
  double distance_ = 0;
  bool wrapped_ = false;
};

}  // namespace nubo
