#include "platform/Path.h"

#include <algorithm>
#include <cmath>

namespace nubo {
namespace {

// Pieces per span of a smooth path: fine enough that the polyline's corners do not show at the
// UFO's size, few enough that a path costs nothing to build.
constexpr int kSmoothSteps = 16;

Point CatmullRom(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
  const double t2 = t * t, t3 = t2 * t;
  auto axis = [&](double a, double b, double c, double d) {
    return 0.5 *
           (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

}  // namespace

Path::Path(std::vector<Point> points, bool closed, bool smooth)
    : points_(std::move(points)), closed_(closed), smooth_(smooth) {
  Rebuild();
}

void Path::AddPoint(double x, double y) {
  points_.push_back({x, y});
  Rebuild();
}

void Path::SetClosed(bool closed) {
  closed_ = closed;
  Rebuild();
}

void Path::SetSmooth(bool smooth) {
  smooth_ = smooth;
  Rebuild();
}

void Path::Rebuild() {
  line_.clear();
  lengths_.clear();
  const int n = static_cast<int>(points_.size());
  if (n == 0) return;
  if (smooth_ && n >= 3) {
    // An open path repeats its end points as their own neighbours, so the curve starts and ends
    // on them.
    auto at = [&](int i) -> const Point& {
      return points_[static_cast<std::size_t>(closed_ ? (i % n + n) % n : std::clamp(i, 0, n - 1))];
    };
    const int spans = closed_ ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
      for (int k = 0; k < kSmoothSteps; ++k) {
        line_.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                   static_cast<double>(k) / kSmoothSteps));
      }
    }
    line_.push_back(at(spans));
  } else {
    line_ = points_;
    if (closed_ && n >= 2) line_.push_back(points_.front());
  }
  lengths_.reserve(line_.size());
  lengths_.push_back(0);
  for (std::size_t i = 1; i < line_.size(); ++i) {
    lengths_.push_back(lengths_.back() +
                       Distance(line_[i].x - line_[i - 1].x, line_[i].y - line_[i - 1].y));
  }
}

Point Path::PositionAt(double distance) const {
  if (line_.empty()) return {};
  const double length = Length();
  if (!(length > 0)) return line_.front();
  if (closed_) {
    distance = std::fmod(distance, length);
    if (distance < 0) distance += length;
  } else {
    distance = std::clamp(distance, 0.0, length);
  }
  const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
  if (it == lengths_.end()) return line_.back();
  const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
  const double span = lengths_[i] - lengths_[i - 1];
  if (span <= 0) return line_[i];
  const double t = (distance - lengths_[i - 1]) / span;
  return {line_[i - 1].x + (line_[i].x - line_[i - 1].x) * t,
          line_[i - 1].y + (line_[i].y - line_[i - 1].y) * t};
}

void PathFollower::Start(Path path, double speed) {
  path_ = std::move(path);
  speed_ = speed;
  distance_ = speed < 0 ? path_.Length() : 0;
  wrapped_ = false;
}

bool PathFollower::Advance() {
  wrapped_ = false;
  const double length = path_.Length();
  if (!(length > 0)) return false;
  distance_ += speed_;
  // The far end itself is still shown; only going past it jumps back, carrying the overshoot, so
  // a closed path is flown at an even pace across its seam.
  if (distance_ > length) {
    distance_ = std::fmod(distance_, length);
    wrapped_ = true;
  } else if (distance_ < 0) {
    distance_ = std::fmod(distance_, length) + length;
    wrapped_ = true;
  }
  return wrapped_;
}

void PathFollower::SetDistance(double distance) {
  distance_ = std::clamp(distance, 0.0, path_.Length());
}

}  // namespace nubo
