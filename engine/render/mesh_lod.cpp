#include "engine/render/mesh_lod.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine {

namespace {
// The turn between neighbouring bones (radians) that a pose is expected to hold. Where the
// weights change along the surface, a pose bends it; coarser triangles follow the bend by
// straight lines, which stray from it by about half this angle times the span times the share
// of weight that changes over it.
constexpr float kBoneTurn = 0.5f;
// Simplifying stops where the error would pass this share of the mesh's size.
constexpr float kMaxErrorShare = 0.1f;
// Meshes with fewer triangles are drawn as they are: they cost little however small they are.
constexpr std::size_t kMinSourceTriangles = 256;
// No level goes below this.
constexpr std::size_t kMinTriangles = 32;
constexpr int kMaxLevels = 4;
// A vertex whose texture coordinates stray from their neighbours' even change by more than
// this share of the step to a neighbour stays.
constexpr double kTextureBend = 0.15;
// Colours closer than a step of an 8-bit channel count as the same.
constexpr float kColorTolerance = 1.0f / 255.0f;
// A collapse may turn no remaining triangle further than this from its facing (cosine).
constexpr double kMinFacingCosine = 0.2;

std::atomic<std::uint64_t> nextSerial{1};

double LengthSquared(glm::dvec3 v) { return glm::dot(v, v); }

// Squared distance from a point to a triangle (closest point by the triangle's regions).
double PointTriangleDistanceSquared(glm::dvec3 p, glm::dvec3 a, glm::dvec3 b, glm::dvec3 c) {
    const glm::dvec3 ab = b - a, ac = c - a, ap = p - a;
    const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return LengthSquared(ap);
    const glm::dvec3 bp = p - b;
    const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return LengthSquared(bp);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return LengthSquared(p - (a + ab * (d1 / (d1 - d3))));
    const glm::dvec3 cp = p - c;
    const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return LengthSquared(cp);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return LengthSquared(p - (a + ac * (d2 / (d2 - d6))));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return LengthSquared(p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    const double denom = 1.0 / (va + vb + vc);
    return LengthSquared(p - (a + ab * (vb * denom) + ac * (vc * denom)));
}

struct PositionHash {
    std::size_t operator()(const Vector3& p) const {
        // Adding zero turns −0 into +0, which compare equal and must hash alike.
        const float q[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
        std::uint32_t bits[3];
        std::memcpy(bits, q, sizeof(bits));
        return (bits[0] * 73856093u) ^ (bits[1] * 19349663u) ^ (bits[2] * 83492791u);
    }
};
struct PositionEqual {
    bool operator()(const Vector3& a, const Vector3& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

glm::dvec3 Cross(const Vector3& a, const Vector3& b, const Vector3& c) {
    return glm::cross(glm::dvec3(b) - glm::dvec3(a), glm::dvec3(c) - glm::dvec3(a));
}

// A vertex's bone weights with each bone once, by bone index, leaving out bones of no weight
// (unused slots name some bone with a weight of zero, often one that a used slot names too).
struct Weights {
    std::array<std::pair<int, float>, 4> bones{};
    int count = 0;

    explicit Weights(const BoneWeight& w) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (w.weight[i] == 0) continue;
            auto* same = std::find_if(bones.begin(), bones.begin() + count, [&](const auto& b) { return b.first == w.boneIndex[i]; });
            if (same != bones.begin() + count) same->second += w.weight[i];
            else bones[static_cast<std::size_t>(count++)] = {w.boneIndex[i], w.weight[i]};
        }
        std::sort(bones.begin(), bones.begin() + count);
    }
};

// Half the summed weight differences per bone: the share of a vertex's weight that goes to
// other bones.
float WeightMoved(const Weights& a, const Weights& b) {
    float moved = 0;
    int i = 0, j = 0;
    while (i < a.count || j < b.count) {
        const auto& p = a.bones[static_cast<std::size_t>(std::min(i, 3))];
        const auto& q = b.bones[static_cast<std::size_t>(std::min(j, 3))];
        if (j == b.count || (i < a.count && p.first < q.first)) {
            moved += std::fabs(p.second);
            ++i;
        } else if (i == a.count || q.first < p.first) {
            moved += std::fabs(q.second);
            ++j;
        } else {
            moved += std::fabs(p.second - q.second);
            ++i;
            ++j;
        }
    }
    return moved * 0.5f;
}

// The squared distance to a set of planes, each weighted by the area of the triangle it came
// from, as a symmetric 4 × 4 form over (x, y, z, 1): summing two sums their planes.
struct Quadric {
    std::array<double, 10> q{};
    double area = 0;

    static Quadric Plane(glm::dvec3 normal, double d, double area) {
        Quadric k;
        const double p[4] = {normal.x, normal.y, normal.z, d};
        for (int i = 0, n = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) k.q[static_cast<std::size_t>(n++)] = p[i] * p[j] * area;
        k.area = area;
        return k;
    }
    Quadric& operator+=(const Quadric& o) {
        for (std::size_t i = 0; i < q.size(); ++i) q[i] += o.q[i];
        area += o.area;
        return *this;
    }
    // The area-weighted mean squared distance of `p` to the planes.
    double MeanSquared(glm::dvec3 p) const {
        if (area <= 0) return 0;
        const double x = p.x, y = p.y, z = p.z;
        const double summed = q[0] * x * x + 2 * q[1] * x * y + 2 * q[2] * x * z + 2 * q[3] * x + q[4] * y * y + 2 * q[5] * y * z +
                              2 * q[6] * y + q[7] * z * z + 2 * q[8] * z + q[9];
        return std::max(summed, 0.0) / area;
    }
};

// Edge collapses over a welded copy of the mesh's connectivity. Vertices that share a position
// form one class; only a class of one unlocked vertex is ever folded into a neighbour. The work
// runs as a sequence of small steps so that it can stop after any of them and go on later.
class Simplifier {
public:
    explicit Simplifier(const Mesh& mesh)
        : positions_(mesh.vertices()), triangles_(mesh.triangles()), uv_(mesh.uv()), colors_(mesh.colors()) {
        if (uv_.size() != positions_.size()) uv_.clear();
        if (colors_.size() != positions_.size()) colors_.clear();
        if (mesh.boneWeights().size() == positions_.size())
            for (const BoneWeight& w : mesh.boneWeights()) weights_.emplace_back(w);
        reach_ = mesh.bounds().extents.magnitude();
        skinScale_ = weights_.empty() ? 0.0f : kBoneTurn * 0.5f;
    }

    // Steps until about `budget` units of work are spent or the levels are done.
    std::size_t Advance(std::size_t budget) {
        const std::size_t start = work_;
        while (phase_ != Phase::Done && work_ - start < budget) Step();
        return work_ - start;
    }
    bool done() const { return phase_ == Phase::Done; }
    std::vector<MeshLod::Level> TakeLevels() { return std::move(levels_); }

private:
    static constexpr std::uint32_t kAny = std::numeric_limits<std::uint32_t>::max();
    enum class Phase { Weld, Connect, TextureBends, Queue, Collapse, Measure, Done };

    struct Candidate {
        float cost;
        float stray;         // of that, the bend the bones would add
        std::uint32_t from;  // class folded away
        std::uint32_t to;    // vertex it is folded into
        std::uint32_t fromStamp, toStamp;  // what both ends had folded into them when it was costed
    };
    // A queued candidate: its cost and where it is kept, small so that the heap moves little.
    struct Queued {
        float cost;
        std::uint32_t slot;
        bool operator<(const Queued& o) const { return cost > o.cost; }  // least cost on top
    };

    void Step() {
        switch (phase_) {
            case Phase::Weld:
                Weld();
                work_ += positions_.size();
                phase_ = Phase::Connect;
                return;
            case Phase::Connect:
                Connect();
                LockColourEdges();
                work_ += triangles_.size();
                if (live_ < kMinSourceTriangles || reach_ <= 0) {
                    phase_ = Phase::Done;
                    return;
                }
                maxError_ = kMaxErrorShare * reach_;
                target_ = live_ / 2;
                phase_ = uv_.empty() ? Phase::Queue : Phase::TextureBends;
                return;
            case Phase::TextureBends:
                LockTextureBend(cursor_);
                if (++cursor_ == classCount()) {
                    cursor_ = 0;
                    phase_ = Phase::Queue;
                }
                return;
            case Phase::Queue:
                QueueFolds(cursor_);
                if (++cursor_ == classCount()) {
                    std::make_heap(heap_.begin(), heap_.end());
                    phase_ = Phase::Collapse;
                }
                return;
            case Phase::Collapse:
                CollapseCheapest();
                return;
            case Phase::Measure:
                MeasureAround(cursor_);
                if (++cursor_ == classCount()) TakeLevel();
                return;
            case Phase::Done:
                return;
        }
    }

    std::uint32_t classCount() const { return static_cast<std::uint32_t>(classVertex_.size()); }
    std::uint32_t ClassOf(std::uint32_t triangle, int corner) const { return class_[corners_[triangle * 3 + static_cast<std::uint32_t>(corner)]]; }

    void Weld() {
        std::unordered_map<Vector3, std::uint32_t, PositionHash, PositionEqual> byPosition;
        byPosition.reserve(positions_.size());
        class_.resize(positions_.size());
        std::vector<std::uint32_t> members;
        for (std::size_t v = 0; v < positions_.size(); ++v) {
            auto [it, fresh] = byPosition.try_emplace(positions_[v], classCount());
            if (fresh) {
                classVertex_.push_back(static_cast<std::uint32_t>(v));
                members.push_back(0);
            }
            class_[v] = it->second;
            ++members[it->second];
        }
        locked_.assign(classCount(), false);
        for (std::uint32_t c = 0; c < classCount(); ++c) locked_[c] = members[c] > 1;
    }

    void Connect() {
        const std::size_t n = positions_.size();
        const std::uint32_t count = static_cast<std::uint32_t>(triangles_.size() / 3);
        corners_.assign(triangles_.begin(), triangles_.begin() + count * 3);
        alive_.assign(count, false);
        classTriangles_.assign(classCount(), {});
        folded_.assign(classCount(), kAny);
        lastFolded_.resize(classCount());
        for (std::uint32_t c = 0; c < classCount(); ++c) lastFolded_[c] = c;
        removed_.assign(classCount(), false);
        stamp_.assign(classCount(), 0);
        quadrics_.assign(classCount(), {});
        std::vector<std::uint64_t> edges;  // both ends of every edge of every triangle
        edges.reserve(triangles_.size());
        for (std::uint32_t t = 0; t < count; ++t) {
            const std::uint32_t a = corners_[t * 3], b = corners_[t * 3 + 1], c = corners_[t * 3 + 2];
            if (a >= n || b >= n || c >= n) continue;
            const std::uint32_t ca = class_[a], cb = class_[b], cc = class_[c];
            if (ca == cb || cb == cc || ca == cc) continue;  // degenerate: not drawn at any level
            alive_[t] = true;
            ++live_;
            const glm::dvec3 normal = Cross(positions_[a], positions_[b], positions_[c]);
            const double twiceArea = glm::length(normal);
            const Quadric plane =
                twiceArea > 0 ? Quadric::Plane(normal / twiceArea, -glm::dot(normal / twiceArea, glm::dvec3(positions_[a])), twiceArea * 0.5) : Quadric();
            for (std::uint32_t k : {ca, cb, cc}) {
                classTriangles_[k].push_back(t);
                quadrics_[k] += plane;
            }
            for (auto [p, q] : {std::pair{ca, cb}, std::pair{cb, cc}, std::pair{cc, ca}})
                edges.push_back((static_cast<std::uint64_t>(std::min(p, q)) << 32) | std::max(p, q));
        }
        // An edge of one triangle lies on a border, one of three or more is non-manifold.
        std::sort(edges.begin(), edges.end());
        for (std::size_t i = 0; i < edges.size();) {
            std::size_t j = i;
            while (j < edges.size() && edges[j] == edges[i]) ++j;
            if (j - i != 2) {
                locked_[static_cast<std::uint32_t>(edges[i] >> 32)] = true;
                locked_[static_cast<std::uint32_t>(edges[i] & 0xffffffffu)] = true;
            }
            i = j;
        }
    }

    // A texture follows the surface where its coordinates change evenly with the position:
    // there the triangles left after a fold carry it as the full mesh did. A vertex whose
    // coordinates stray from the even change its neighbours show (a texture pinched or bent
    // there) keeps its place.
    void LockTextureBend(std::uint32_t c) {
        if (locked_[c]) return;
        const std::uint32_t u = classVertex_[c];
        // The even change: texture coordinates as an affine function of the offset from the
        // vertex, fitted to its neighbours by least squares.
        glm::dmat4 normal(0.0);
        glm::dvec4 rightU(0.0), rightV(0.0);
        double spread = 0;
        std::size_t around = 0;
        for (std::uint32_t t : classTriangles_[c])
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t n = corners_[t * 3 + k];
                if (n == u) continue;
                const glm::dvec3 d = glm::dvec3(positions_[n]) - glm::dvec3(positions_[u]);
                const glm::dvec4 row(d, 1.0);
                normal += glm::outerProduct(row, row);
                rightU += row * static_cast<double>(uv_[n].x);
                rightV += row * static_cast<double>(uv_[n].y);
                spread += glm::length(glm::dvec2(uv_[n].x - uv_[u].x, uv_[n].y - uv_[u].y));
                ++around;
            }
        work_ += around;
        if (around == 0 || spread <= 0) return;
        // Neighbours on one plane leave the fit free along its normal: a little damping
        // pins that direction without moving the rest.
        for (int i = 0; i < 3; ++i) normal[i][i] += 1e-9 * (normal[0][0] + normal[1][1] + normal[2][2]);
        const glm::dmat4 inverse = glm::inverse(normal);
        const glm::dvec2 predicted((inverse * rightU).w, (inverse * rightV).w);
        const double stray = glm::length(predicted - glm::dvec2(uv_[u].x, uv_[u].y));
        if (stray > kTextureBend * spread / static_cast<double>(around)) locked_[c] = true;
    }

    // A vertex next to one of another colour sits on the edge of a band or spot: moving it
    // would move the edge, so it keeps its place.
    void LockColourEdges() {
        if (colors_.empty()) return;
        for (std::uint32_t t = 0; t < alive_.size(); ++t) {
            if (!alive_[t]) continue;
            const std::uint32_t* v = &corners_[t * 3];
            for (int k = 0; k < 3; ++k)
                if (!SameColor(v[k], v[(k + 1) % 3])) {
                    locked_[class_[v[k]]] = true;
                    locked_[class_[v[(k + 1) % 3]]] = true;
                }
        }
    }

    // Colours closer than a step of an 8-bit channel count as the same.
    bool SameColor(std::uint32_t u, std::uint32_t v) const {
        const Color a = colors_[u], b = colors_[v];
        return std::fabs(a.r - b.r) <= kColorTolerance && std::fabs(a.g - b.g) <= kColorTolerance &&
               std::fabs(a.b - b.b) <= kColorTolerance && std::fabs(a.a - b.a) <= kColorTolerance;
    }

    // The classes that share a live triangle with `c`, sorted.
    void Neighbours(std::uint32_t c, std::vector<std::uint32_t>& out) {
        out.clear();
        for (std::uint32_t t : classTriangles_[c]) {
            if (!alive_[t]) continue;
            for (int k = 0; k < 3; ++k)
                if (ClassOf(t, k) != c) out.push_back(ClassOf(t, k));
        }
        work_ += out.size();
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

    bool Contains(std::uint32_t t, std::uint32_t c) const { return ClassOf(t, 0) == c || ClassOf(t, 1) == c || ClassOf(t, 2) == c; }

    // Folding the lone vertex of class `from` into vertex `to` keeps the surface a manifold
    // (the edge's two ends share exactly its two opposite corners) and flips no triangle.
    bool Valid(std::uint32_t from, std::uint32_t to) {
        const std::uint32_t target = class_[to];
        if (removed_[target]) return false;
        Neighbours(from, scratchA_);
        Neighbours(target, scratchB_);
        common_.clear();
        std::set_intersection(scratchA_.begin(), scratchA_.end(), scratchB_.begin(), scratchB_.end(), std::back_inserter(common_));
        if (common_.size() != 2) return false;
        // A triangle that would land on one the target already has (around a vertex of three
        // neighbours) would make a fin of two faces back to back.
        for (std::uint32_t t : classTriangles_[from]) {
            if (!alive_[t] || Contains(t, target)) continue;
            std::uint32_t others[2], n = 0;
            for (int k = 0; k < 3; ++k)
                if (ClassOf(t, k) != from) others[n++] = ClassOf(t, k);
            work_ += classTriangles_[target].size();
            for (std::uint32_t s : classTriangles_[target])
                if (alive_[s] && Contains(s, others[0]) && Contains(s, others[1])) return false;
        }
        const std::uint32_t u = classVertex_[from];
        for (std::uint32_t t : classTriangles_[from]) {
            if (!alive_[t] || Contains(t, target)) continue;
            Vector3 p[3], q[3];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t v = corners_[t * 3 + static_cast<std::uint32_t>(k)];
                p[k] = positions_[v];
                q[k] = v == u ? positions_[to] : positions_[v];
            }
            const glm::dvec3 before = Cross(p[0], p[1], p[2]), after = Cross(q[0], q[1], q[2]);
            const double lengths = glm::length(before) * glm::length(after);
            if (lengths <= 0 || glm::dot(before, after) < kMinFacingCosine * lengths) return false;
        }
        return true;
    }

    // Queues folding class `c` into its neighbouring vertex `to`. Its cost is the mean distance
    // of the vertex kept from the surface folded into either end, the farther of the two, plus
    // the bend its bones add; it stays right until something is folded into either end. Whether the
    // fold keeps the surface sound is asked when it comes up.
    void Queue(std::uint32_t c, std::uint32_t to) {
        ++work_;
        const std::uint32_t u = classVertex_[c], target = class_[to];
        const glm::dvec3 kept(positions_[to]);
        const double meanSquared = std::max(quadrics_[c].MeanSquared(kept), quadrics_[target].MeanSquared(kept));
        const float stray = skinScale_ > 0 ? skinScale_ * (positions_[u] - positions_[to]).magnitude() * WeightMoved(weights_[u], weights_[to]) : 0.0f;
        const Candidate candidate{stray + static_cast<float>(std::sqrt(meanSquared)), stray, c, to, stamp_[c], stamp_[target]};
        std::uint32_t slot;
        if (freeSlots_.empty()) {
            slot = static_cast<std::uint32_t>(candidates_.size());
            candidates_.push_back(candidate);
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            candidates_[slot] = candidate;
        }
        heap_.push_back({candidate.cost, slot});
        // While the first pass queues, the heap is made once at its end.
        if (phase_ != Phase::Queue) std::push_heap(heap_.begin(), heap_.end());
    }

    // Queues every fold of class `c` into a neighbouring vertex, or those into class `only`.
    void QueueFolds(std::uint32_t c, std::uint32_t only = kAny) {
        if (locked_[c] || removed_[c]) return;
        targets_.clear();
        for (std::uint32_t t : classTriangles_[c]) {
            if (!alive_[t]) continue;
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t to = corners_[t * 3 + k];
                if (class_[to] == c || (only != kAny && class_[to] != only)) continue;
                if (std::find(targets_.begin(), targets_.end(), to) == targets_.end()) targets_.push_back(to);
            }
        }
        work_ += classTriangles_[c].size();
        for (std::uint32_t to : targets_) Queue(c, to);
    }

    void CollapseCheapest() {
        ++work_;
        if (heap_.empty()) {
            phase_ = Phase::Done;
            return;
        }
        std::pop_heap(heap_.begin(), heap_.end());
        const std::uint32_t slot = heap_.back().slot;
        heap_.pop_back();
        const Candidate best = candidates_[slot];
        freeSlots_.push_back(slot);
        const std::uint32_t target = class_[best.to];
        if (removed_[best.from] || removed_[target] || best.fromStamp != stamp_[best.from] || best.toStamp != stamp_[target]) return;
        if (best.cost > maxError_) {
            phase_ = Phase::Done;
            return;
        }
        if (!Valid(best.from, best.to)) return;
        strayMax_ = std::max(strayMax_, best.stray);
        Collapse(best.from, best.to);
        if (live_ <= target_) {
            phase_ = Phase::Measure;
            cursor_ = 0;
            // Vertices nearer than the last level's error cannot raise it.
            const float floor = levels_.empty() ? 0.0f : std::max(levels_.back().error - strayMax_, 0.0f);
            worstSquared_ = static_cast<double>(floor) * floor;
        } else if (live_ < 2 * kMinTriangles) {
            phase_ = Phase::Done;
        }
    }

    void Collapse(std::uint32_t from, std::uint32_t to) {
        const std::uint32_t target = class_[to], u = classVertex_[from];
        for (std::uint32_t t : classTriangles_[from]) {
            if (!alive_[t]) continue;
            if (Contains(t, target)) {
                alive_[t] = false;
                --live_;
                continue;
            }
            for (std::uint32_t k = 0; k < 3; ++k)
                if (corners_[t * 3 + k] == u) corners_[t * 3 + k] = to;
            classTriangles_[target].push_back(t);
        }
        classTriangles_[from].clear();
        auto& kept = classTriangles_[target];
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](std::uint32_t t) { return !alive_[t]; }), kept.end());
        removed_[from] = true;
        quadrics_[target] += quadrics_[from];
        // The classes folded into `from`, itself first, go after those folded into the target.
        folded_[lastFolded_[target]] = from;
        lastFolded_[target] = lastFolded_[from];
        work_ += kept.size();
        // The folds into or out of the merged vertex cost anew; the others stay as they were.
        ++stamp_[target];
        QueueFolds(target);
        Neighbours(target, around_);
        for (std::uint32_t c : around_) QueueFolds(c, target);
    }

    // How far the vertices of the full mesh folded into `owner` lie from the surface that is
    // left, looking at the triangles around it and around its neighbours: the nearest of those
    // is at least as far as the nearest of the whole level, so the error found is never less
    // than the true one.
    void MeasureAround(std::uint32_t owner) {
        ++work_;
        if (removed_[owner] || folded_[owner] == kAny) return;  // a vertex of the level lies on it
        // The owner's own triangles first: the nearest one is most often among them.
        Neighbours(owner, around_);
        fan_.clear();
        for (std::uint32_t t : classTriangles_[owner])
            if (alive_[t]) fan_.push_back(t);
        for (std::uint32_t c : around_)
            for (std::uint32_t t : classTriangles_[c])
                if (alive_[t] && !Contains(t, owner) && std::find(fan_.begin(), fan_.end(), t) == fan_.end()) fan_.push_back(t);
        for (std::uint32_t point = folded_[owner]; point != kAny; point = folded_[point]) {
            const glm::dvec3 p(positions_[classVertex_[point]]);
            double nearest = std::numeric_limits<double>::max();
            // A point as near as the worst one so far cannot make it worse.
            for (std::uint32_t t : fan_) {
                ++work_;
                const std::uint32_t* v = &corners_[t * 3];
                nearest = std::min(nearest, PointTriangleDistanceSquared(p, glm::dvec3(positions_[v[0]]), glm::dvec3(positions_[v[1]]),
                                                                         glm::dvec3(positions_[v[2]])));
                if (nearest <= worstSquared_) break;
            }
            if (nearest != std::numeric_limits<double>::max()) worstSquared_ = std::max(worstSquared_, nearest);
        }
    }

    // Keeps the level just measured and goes on towards the next.
    void TakeLevel() {
        const float error = std::max(levels_.empty() ? 0.0f : levels_.back().error, static_cast<float>(std::sqrt(worstSquared_)) + strayMax_);
        std::vector<std::uint32_t> triangles;
        triangles.reserve(live_ * 3);
        for (std::uint32_t t = 0; t < alive_.size(); ++t)
            if (alive_[t]) triangles.insert(triangles.end(), corners_.begin() + t * 3, corners_.begin() + t * 3 + 3);
        work_ += alive_.size();
        levels_.push_back({std::move(triangles), error});
        target_ = live_ / 2;
        phase_ = static_cast<int>(levels_.size()) < kMaxLevels && live_ >= 2 * kMinTriangles ? Phase::Collapse : Phase::Done;
    }

    // The mesh as it was, copied.
    const std::vector<Vector3> positions_;
    const std::vector<std::uint32_t> triangles_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Weights> weights_;
    float reach_ = 0, skinScale_ = 0, maxError_ = 0;

    // Progress.
    Phase phase_ = Phase::Weld;
    std::uint32_t cursor_ = 0;  // the class the current pass is at
    std::size_t work_ = 0;
    std::size_t target_ = 0;    // the live triangle count the next level is taken at
    double worstSquared_ = 0;   // of the level being measured
    float strayMax_ = 0;
    std::vector<MeshLod::Level> levels_;

    // Connectivity and costs.
    std::vector<std::uint32_t> class_;        // per vertex
    std::vector<std::uint32_t> classVertex_;  // per class: its first vertex
    std::vector<std::uint8_t> locked_, removed_;
    std::vector<std::uint32_t> stamp_;  // per class: how often something was folded into it
    // Per class, the classes folded into it as a chain: the next one, and the last one.
    std::vector<std::uint32_t> folded_, lastFolded_;
    std::vector<Quadric> quadrics_;                    // per class: the planes of the surface folded into it
    std::vector<std::vector<std::uint32_t>> classTriangles_;
    std::vector<std::uint32_t> corners_;
    std::vector<std::uint8_t> alive_;
    std::size_t live_ = 0;
    std::vector<Queued> heap_;
    std::vector<Candidate> candidates_;     // by slot
    std::vector<std::uint32_t> freeSlots_;

    // Scratch lists kept to save allocations.
    std::vector<std::uint32_t> targets_;
    std::vector<std::uint32_t> scratchA_, scratchB_, common_, around_, fan_;
};
}  // namespace

struct MeshLod::Builder::Work {
    explicit Work(const Mesh& mesh) : simplifier(mesh) {}
    Simplifier simplifier;
};

MeshLod::Builder::Builder(const Mesh& mesh) : work_(std::make_unique<Work>(mesh)), vertexCount_(mesh.vertices().size()) {}
MeshLod::Builder::~Builder() = default;
MeshLod::Builder::Builder(Builder&&) noexcept = default;
MeshLod::Builder& MeshLod::Builder::operator=(Builder&&) noexcept = default;

std::size_t MeshLod::Builder::Advance(std::size_t budget) { return work_->simplifier.Advance(budget); }

bool MeshLod::Builder::done() const { return work_->simplifier.done(); }

MeshLod MeshLod::Builder::Take() {
    assert(done());
    MeshLod lod;
    lod.serial_ = nextSerial.fetch_add(1);
    lod.vertexCount_ = vertexCount_;
    lod.levels_ = work_->simplifier.TakeLevels();
    return lod;
}

MeshLod MeshLod::Build(const Mesh& mesh) {
    Builder builder(mesh);
    builder.Advance(std::numeric_limits<std::size_t>::max());
    return builder.Take();
}

int MeshLod::Pick(float allowedError) const {
    for (int i = static_cast<int>(levels_.size()) - 1; i >= 0; --i)
        if (levels_[static_cast<std::size_t>(i)].error <= allowedError) return i;
    return -1;
}

}  // namespace engine
