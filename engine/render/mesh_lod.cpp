#include "engine/render/mesh_lod.h"

#include <algorithm>
#include <array>
#include <limits>
#include <atomic>
#include <cmath>
#include <cstring>
#include <queue>
#include <unordered_map>
#include <iterator>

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

// Half the summed weight differences: the share of a vertex's weight that goes to other bones.
float WeightMoved(const BoneWeight& a, const BoneWeight& b) {
    float moved = 0;
    for (int i = 0; i < 4; ++i) {
        float other = 0;
        for (int j = 0; j < 4; ++j)
            if (b.boneIndex[static_cast<std::size_t>(j)] == a.boneIndex[static_cast<std::size_t>(i)]) other += b.weight[static_cast<std::size_t>(j)];
        moved += std::fabs(a.weight[static_cast<std::size_t>(i)] - other);
    }
    for (int j = 0; j < 4; ++j) {
        bool shared = false;
        for (int i = 0; i < 4; ++i) shared |= a.boneIndex[static_cast<std::size_t>(i)] == b.boneIndex[static_cast<std::size_t>(j)];
        if (!shared) moved += std::fabs(b.weight[static_cast<std::size_t>(j)]);
    }
    return moved * 0.5f;
}

// Edge collapses over a welded copy of the mesh's connectivity. Vertices that share a position
// form one class; only a class of one unlocked vertex is ever folded into a neighbour.
class Simplifier {
public:
    explicit Simplifier(const Mesh& mesh) : mesh_(mesh), positions_(mesh.vertices()), triangles_(mesh.triangles()) {
        Weld();
        Connect();
        reach_ = mesh.bounds().extents.magnitude();
        skinScale_ = mesh.boneWeights().size() == positions_.size() ? kBoneTurn * 0.5f : 0.0f;
    }

    std::vector<MeshLod::Level> Run() {
        std::vector<MeshLod::Level> levels;
        if (live_ < kMinSourceTriangles || reach_ <= 0) return levels;
        for (std::uint32_t c = 0; c < classCount(); ++c) Consider(c);
        const float maxError = kMaxErrorShare * reach_;
        std::size_t target = live_ / 2;
        float error = 0;
        while (!heap_.empty() && static_cast<int>(levels.size()) < kMaxLevels) {
            const Candidate best = heap_.top();
            heap_.pop();
            if (removed_[best.from] || best.stamp != stamp_[best.from]) continue;
            if (best.cost > maxError) break;
            if (!Valid(best.from, best.to)) {
                Consider(best.from);
                continue;
            }
            strayMax_ = std::max(strayMax_, best.stray);
            Collapse(best.from, best.to);
            if (live_ <= target) {
                error = std::max(error, Measure() + strayMax_);
                levels.push_back({Snapshot(), error});
                target = live_ / 2;
            }
            if (live_ < 2 * kMinTriangles) break;
        }
        return levels;
    }

private:
    struct Candidate {
        float cost;
        float stray;         // of that, the bend the bones would add
        std::uint32_t from;  // class folded away
        std::uint32_t to;    // vertex it is folded into
        std::uint32_t stamp;
        bool operator<(const Candidate& o) const { return cost > o.cost; }  // least cost on top
    };

    std::uint32_t classCount() const { return static_cast<std::uint32_t>(classVertex_.size()); }
    std::uint32_t ClassOf(std::uint32_t triangle, int corner) const { return class_[corners_[triangle * 3 + static_cast<std::uint32_t>(corner)]]; }

    void Weld() {
        std::unordered_map<Vector3, std::uint32_t, PositionHash, PositionEqual> byPosition;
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
        cluster_.assign(classCount(), {});
        owner_.resize(classCount());
        for (std::uint32_t c = 0; c < classCount(); ++c) {
            cluster_[c].push_back(c);
            owner_[c] = c;
        }
        removed_.assign(classCount(), false);
        stamp_.assign(classCount(), 0);
        std::unordered_map<std::uint64_t, int> edgeUses;
        for (std::uint32_t t = 0; t < count; ++t) {
            const std::uint32_t a = corners_[t * 3], b = corners_[t * 3 + 1], c = corners_[t * 3 + 2];
            if (a >= n || b >= n || c >= n) continue;
            const std::uint32_t ca = class_[a], cb = class_[b], cc = class_[c];
            if (ca == cb || cb == cc || ca == cc) continue;  // degenerate: not drawn at any level
            alive_[t] = true;
            ++live_;
            for (std::uint32_t k : {ca, cb, cc}) classTriangles_[k].push_back(t);
            for (auto [p, q] : {std::pair{ca, cb}, std::pair{cb, cc}, std::pair{cc, ca}})
                ++edgeUses[(static_cast<std::uint64_t>(std::min(p, q)) << 32) | std::max(p, q)];
        }
        for (const auto& [edge, uses] : edgeUses)
            if (uses != 2) {
                locked_[static_cast<std::uint32_t>(edge >> 32)] = true;
                locked_[static_cast<std::uint32_t>(edge & 0xffffffffu)] = true;
            }
        LockTextureBends();
        LockColourEdges();
    }

    // A texture follows the surface where its coordinates change evenly with the position:
    // there the triangles left after a fold carry it as the full mesh did. A vertex whose
    // coordinates stray from the even change its neighbours show (a texture pinched or bent
    // there) keeps its place.
    void LockTextureBends() {
        const auto& uv = mesh_.uv();
        if (uv.size() != positions_.size()) return;
        std::vector<std::uint32_t> around;
        for (std::uint32_t c = 0; c < classCount(); ++c) {
            if (locked_[c]) continue;
            const std::uint32_t u = classVertex_[c];
            around.clear();
            for (std::uint32_t t : classTriangles_[c])
                for (std::uint32_t k = 0; k < 3; ++k)
                    if (corners_[t * 3 + k] != u) around.push_back(corners_[t * 3 + k]);
            // The even change: texture coordinates as an affine function of the offset from the
            // vertex, fitted to its neighbours by least squares.
            glm::dmat4 normal(0.0);
            glm::dvec4 rightU(0.0), rightV(0.0);
            double spread = 0;
            for (std::uint32_t n : around) {
                const glm::dvec3 d = glm::dvec3(positions_[n]) - glm::dvec3(positions_[u]);
                const glm::dvec4 row(d, 1.0);
                normal += glm::outerProduct(row, row);
                rightU += row * static_cast<double>(uv[n].x);
                rightV += row * static_cast<double>(uv[n].y);
                spread += glm::length(glm::dvec2(uv[n].x - uv[u].x, uv[n].y - uv[u].y));
            }
            if (around.empty() || spread <= 0) continue;
            // Neighbours on one plane leave the fit free along its normal: a little damping
            // pins that direction without moving the rest.
            for (int i = 0; i < 3; ++i) normal[i][i] += 1e-9 * (normal[0][0] + normal[1][1] + normal[2][2]);
            const glm::dmat4 inverse = glm::inverse(normal);
            const glm::dvec2 predicted((inverse * rightU).w, (inverse * rightV).w);
            const double stray = glm::length(predicted - glm::dvec2(uv[u].x, uv[u].y));
            if (stray > kTextureBend * spread / static_cast<double>(around.size())) locked_[c] = true;
        }
    }

    // A vertex next to one of another colour sits on the edge of a band or spot: moving it
    // would move the edge, so it keeps its place.
    void LockColourEdges() {
        if (mesh_.colors().size() != positions_.size()) return;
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

    // The classes that share a live triangle with `c`, sorted.
    void Neighbours(std::uint32_t c, std::vector<std::uint32_t>& out) const {
        out.clear();
        for (std::uint32_t t : classTriangles_[c]) {
            if (!alive_[t]) continue;
            for (int k = 0; k < 3; ++k)
                if (ClassOf(t, k) != c) out.push_back(ClassOf(t, k));
        }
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

    // How far the points folded into `from` would lie from the surface around `to` once `from`
    // is folded into it; any value from `enough` up once it is that far. This orders the
    // collapses; each level's error is measured over every vertex when it is taken.
    float SurfaceError(std::uint32_t from, std::uint32_t to, float enough) {
        const std::uint32_t target = class_[to], u = classVertex_[from];
        fan_.clear();
        for (std::uint32_t c : {from, target})
            for (std::uint32_t t : classTriangles_[c]) {
                if (!alive_[t] || (c == from && Contains(t, target)) || (c == target && Contains(t, from))) continue;
                std::array<glm::dvec3, 3> corners;
                for (std::uint32_t k = 0; k < 3; ++k) {
                    const std::uint32_t v = corners_[t * 3 + k];
                    corners[k] = glm::dvec3(positions_[v == u ? to : v]);
                }
                fan_.push_back(corners);
            }
        if (fan_.empty()) return 0;
        const double enoughSquared = static_cast<double>(enough) * enough;
        double worst = 0;
        for (std::uint32_t point : cluster_[from]) {
            const glm::dvec3 p(positions_[classVertex_[point]]);
            double nearest = std::numeric_limits<double>::max();
            // A point that is as near as the worst one so far cannot make it worse.
            for (const auto& f : fan_) {
                nearest = std::min(nearest, PointTriangleDistanceSquared(p, f[0], f[1], f[2]));
                if (nearest <= worst) break;
            }
            worst = std::max(worst, nearest);
            if (worst >= enoughSquared) break;
        }
        return static_cast<float>(std::sqrt(worst));
    }

    // Colours closer than a step of an 8-bit channel count as the same.
    bool SameColor(std::uint32_t u, std::uint32_t v) const {
        const auto& colors = mesh_.colors();
        if (colors.size() != positions_.size()) return true;
        const Color a = colors[u], b = colors[v];
        return std::fabs(a.r - b.r) <= kColorTolerance && std::fabs(a.g - b.g) <= kColorTolerance &&
               std::fabs(a.b - b.b) <= kColorTolerance && std::fabs(a.a - b.a) <= kColorTolerance;
    }

    // Queues the cheapest valid collapse of class `c`, if it may move at all.
    void Consider(std::uint32_t c) {
        ++stamp_[c];
        if (locked_[c] || removed_[c]) return;
        targets_.clear();
        for (std::uint32_t t : classTriangles_[c]) {
            if (!alive_[t]) continue;
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t to = corners_[t * 3 + k];
                if (class_[to] != c && std::find(targets_.begin(), targets_.end(), to) == targets_.end()) targets_.push_back(to);
            }
        }
        // From the least stray up, and only while the stray alone can still win.
        const std::uint32_t u = classVertex_[c];
        strays_.clear();
        for (std::uint32_t to : targets_)
            strays_.push_back({skinScale_ > 0 ? skinScale_ * (positions_[u] - positions_[to]).magnitude() *
                                                    WeightMoved(mesh_.boneWeights()[u], mesh_.boneWeights()[to])
                                              : 0.0f,
                               to});
        std::sort(strays_.begin(), strays_.end());
        Candidate best{0, 0, c, 0, stamp_[c]};
        bool found = false;
        for (const auto& [stray, to] : strays_) {
            if (found && stray >= best.cost) break;
            const float cost = stray + SurfaceError(c, to, found ? best.cost - stray : std::numeric_limits<float>::max());
            if (found && cost >= best.cost) continue;
            if (!Valid(c, to)) continue;
            best.cost = cost;
            best.stray = stray;
            best.to = to;
            found = true;
        }
        if (found) heap_.push(best);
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
        for (std::uint32_t point : cluster_[from]) owner_[point] = target;
        cluster_[target].insert(cluster_[target].end(), cluster_[from].begin(), cluster_[from].end());
        cluster_[from].clear();
        // Costs change around the merged vertex: its neighbours and the neighbours' own.
        std::vector<std::uint32_t> around;
        Neighbours(target, around);
        around.push_back(target);
        for (std::uint32_t c : around) Consider(c);
    }

    // How far the farthest vertex of the full mesh lies from the surface that is left, looking
    // at the triangles around the vertex it was folded into and around that one's neighbours.
    float Measure() {
        double worst = 0;
        for (std::uint32_t point = 0; point < classCount(); ++point) {
            const std::uint32_t owner = owner_[point];
            if (owner == point && locked_[point]) continue;  // never moved, still a corner
            const glm::dvec3 p(positions_[classVertex_[point]]);
            Neighbours(owner, scratchA_);
            scratchA_.push_back(owner);
            double nearest = std::numeric_limits<double>::max();
            for (std::uint32_t c : scratchA_)
                for (std::uint32_t t : classTriangles_[c]) {
                    if (!alive_[t] || nearest <= worst) continue;
                    const std::uint32_t* v = &corners_[t * 3];
                    nearest = std::min(nearest, PointTriangleDistanceSquared(p, glm::dvec3(positions_[v[0]]), glm::dvec3(positions_[v[1]]),
                                                                             glm::dvec3(positions_[v[2]])));
                }
            if (nearest != std::numeric_limits<double>::max()) worst = std::max(worst, nearest);
        }
        return static_cast<float>(std::sqrt(worst));
    }

    std::vector<std::uint32_t> Snapshot() const {
        std::vector<std::uint32_t> out;
        out.reserve(live_ * 3);
        for (std::uint32_t t = 0; t < alive_.size(); ++t)
            if (alive_[t]) out.insert(out.end(), corners_.begin() + t * 3, corners_.begin() + t * 3 + 3);
        return out;
    }

    const Mesh& mesh_;
    const std::vector<Vector3>& positions_;
    const std::vector<std::uint32_t>& triangles_;
    std::vector<std::uint32_t> class_;       // per vertex
    std::vector<std::uint32_t> classVertex_;  // per class: its first vertex
    std::vector<bool> locked_, removed_;
    std::vector<std::uint32_t> stamp_;
    std::vector<std::vector<std::uint32_t>> cluster_;  // per class: the classes folded into it, itself first
    std::vector<std::uint32_t> owner_;                 // per class: the class it was folded into
    std::vector<std::array<glm::dvec3, 3>> fan_;
    float strayMax_ = 0;
    std::vector<std::uint32_t> targets_;
    std::vector<std::pair<float, std::uint32_t>> strays_;
    std::vector<std::vector<std::uint32_t>> classTriangles_;
    std::vector<std::uint32_t> corners_;
    std::vector<bool> alive_;
    std::size_t live_ = 0;
    float reach_ = 0, skinScale_ = 0;
    std::priority_queue<Candidate> heap_;
    std::vector<std::uint32_t> scratchA_, scratchB_, common_;
};
}  // namespace

MeshLod MeshLod::Build(const Mesh& mesh) {
    MeshLod lod;
    lod.serial_ = nextSerial.fetch_add(1);
    lod.vertexCount_ = mesh.vertices().size();
    lod.levels_ = Simplifier(mesh).Run();
    return lod;
}

int MeshLod::Pick(float allowedError) const {
    for (int i = static_cast<int>(levels_.size()) - 1; i >= 0; --i)
        if (levels_[static_cast<std::size_t>(i)].error <= allowedError) return i;
    return -1;
}

}  // namespace engine
