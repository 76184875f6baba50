/*
 * Checks the simplified levels built for a mesh: their size, their error, and what they must
 * preserve. Helpers make test shapes (a capsule with bones, a closed torus, an open hill) and
 * measure a level by brute force, without relying on the error it reports. Levels are lists of
 * indices into the full mesh's own vertices, so the measures take the mesh and a level together.
 * Later tests compare building at once through Build, in slices through Builder, and frame by
 * frame through UpdateLod, which must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/render/mesh.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/primitives.h"

using namespace engine;

namespace {
// Projects p onto the line through a and b and clamps to the segment's ends. The floor under the
// squared length keeps a segment of no length from dividing by zero: t becomes 0 and the result is
// the distance to a.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / std::max(ab.sqrMagnitude(), 1e-20f), 0.0f, 1.0f);
    return Vector3::Distance(p, a + ab * t);
}

// Distance from a point to a triangle: to its plane inside it, else to its nearest edge.
float TriangleDistance(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // A triangle with no area has no usable normal, so it skips the plane test and is measured by
    // its edges.
    if (n.sqrMagnitude() > 1e-20f) {
        const Vector3 unit = n.normalized();
        const float height = Vector3::Dot(p - a, unit);
        const Vector3 q = p - unit * height;
        // The foot of the perpendicular is inside when it lies on the inner side of all three
        // edges. Comparing with n, which flips along with the winding, makes the test work for
        // either winding.
        const bool inside = Vector3::Dot(Vector3::Cross(b - a, q - a), n) >= 0 && Vector3::Dot(Vector3::Cross(c - b, q - b), n) >= 0 &&
                            Vector3::Dot(Vector3::Cross(a - c, q - c), n) >= 0;
        if (inside) return std::fabs(height);
    }
    return std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
}

// How far the farthest vertex of the full mesh lies from the surface of a level.
float FarthestVertex(const Mesh& mesh, const std::vector<std::uint32_t>& level) {
    const auto& v = mesh.vertices();
    float farthest = 0;
    for (const Vector3& p : v) {
        // Starts far beyond any distance in these shapes, so a level without triangles yields a
        // huge result and cannot pass as accurate.
        float nearest = 1e30f;
        // Written as t + 2 < size because size - 2 would wrap around for an empty unsigned size.
        for (std::size_t t = 0; t + 2 < level.size(); t += 3)
            nearest = std::min(nearest, TriangleDistance(p, v[level[t]], v[level[t + 1]], v[level[t + 2]]));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

using Position = std::tuple<float, float, float>;
// Positions are compared exactly, without a tolerance: vertices merge in the edge count only when
// their coordinates are equal, as with duplicates along a texture seam.
Position At(const Mesh& mesh, std::uint32_t i) {
    const Vector3 p = mesh.vertices()[i];
    return {p.x, p.y, p.z};
}

// How many triangles use each edge, with vertices of one position counted as one.
std::map<std::pair<Position, Position>, int> EdgeUses(const Mesh& mesh, const std::vector<std::uint32_t>& triangles) {
    std::map<std::pair<Position, Position>, int> uses;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            Position a = At(mesh, triangles[t + static_cast<std::size_t>(k)]), b = At(mesh, triangles[t + static_cast<std::size_t>((k + 1) % 3)]);
            // An edge between two vertices of one position has no length once they count as one,
            // so it is no real edge and would upset the count.
            if (a == b) continue;
            // Neighbouring triangles may run along a shared edge in opposite directions; putting
            // the smaller position first gives both the same key.
            ++uses[std::minmax(a, b)];
        }
    return uses;
}

// Nine bones are spread evenly along z, 0.375 apart: i = 0 gives -1.5, i = 4 gives 0 and i = 8
// gives 1.5.
std::shared_ptr<Mesh> BoundCapsule(int rings, int segments) {
    auto body = Primitives::Capsule(3, 0.55f, rings, segments);
    std::vector<float> boneZ;
    for (int i = 0; i < 9; ++i) boneZ.push_back(-1.5f + 3.0f * static_cast<float>(i) / 8.0f);
    Primitives::BindAlongZ(*body, boneZ);
    return body;
}

// A ring doughnut whose grid wraps around both ways: closed, with no seam.
std::shared_ptr<Mesh> Torus(int around, int tube) {
    auto mesh = Mesh::Create("Torus");
    std::vector<Vector3> vertices;
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j) {
            const float a = 6.2831853f * static_cast<float>(i) / around, b = 6.2831853f * static_cast<float>(j) / tube;
            const float r = 1.0f + 0.4f * std::cos(b);
            vertices.push_back({r * std::cos(a), 0.4f * std::sin(b), r * std::sin(a)});
        }
    std::vector<std::uint32_t> triangles;
    // The remainders join the last ring to the first instead of duplicating vertices. With 32
    // around and 16 along the tube, at(32, 16) is vertex 0 again.
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>((i % around) * tube + (j % tube)); };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < tube; ++j)
            triangles.insert(triangles.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A flat square of n × n cells, open all around, its middle raised into a soft bump.
std::shared_ptr<Mesh> Hill(int n) {
    auto mesh = Mesh::Create("Hill");
    std::vector<Vector3> vertices;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            // Both coordinates run from -0.5 to 0.5. The bump is 0.3 high at the centre and falls
            // to about 0.002 at the middle of a side, so the outline is nearly flat.
            const float u = static_cast<float>(x) / n - 0.5f, w = static_cast<float>(y) / n - 0.5f;
            vertices.push_back({u, 0.3f * std::exp(-(u * u + w * w) * 20.0f), w});
        }
    std::vector<std::uint32_t> triangles;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 vertices, one more than its cells, so the vertex one row on is n +
            // 1 further along, not n.
            const auto i = static_cast<std::uint32_t>(y * (n + 1) + x), up = i + static_cast<std::uint32_t>(n + 1);
            triangles.insert(triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}
}  // namespace

TEST(MeshLod, LevelsHalveAndKeepTheFullSurfaceWithinTheirError) {
    for (auto mesh : {Primitives::Sphere(16, 24), BoundCapsule(21, 24), Hill(16), Torus(32, 16)}) {
        const MeshLod lod = MeshLod::Build(*mesh);
        ASSERT_GE(lod.levels().size(), 2u) << mesh->name;
        std::size_t previous = mesh->triangles().size();
        float previousError = 0;
        for (const MeshLod::Level& level : lod.levels()) {
            // Sizes count indices, three to a triangle, so the allowance of 3 is one triangle over
            // half. The 32 by 16 torus has 3072 indices, and its first level may have at most
            // 1539.
            EXPECT_LE(level.triangles.size(), previous / 2 + 3) << mesh->name;
            EXPECT_GE(level.error, previousError) << mesh->name;
            // Asserted before measuring, because FarthestVertex uses these indices to read the
            // vertex array directly.
            for (std::uint32_t i : level.triangles) ASSERT_LT(i, mesh->vertices().size());
            EXPECT_LE(FarthestVertex(*mesh, level.triangles), level.error + 1e-5f) << mesh->name << " at " << level.triangles.size() / 3;
            previous = level.triangles.size();
            previousError = level.error;
        }
    }
}

TEST(MeshLod, ClosedMeshesStayClosedAndOpenOnesKeepTheirOutline) {
    auto torus = Torus(48, 24);
    const MeshLod torusLod = MeshLod::Build(*torus);
    ASSERT_GE(torusLod.levels().size(), 2u);
    // In a closed surface each edge borders exactly two triangles. A count of 1 would be a hole,
    // and 3 or more would be sheets folded onto each other.
    for (const MeshLod::Level& level : torusLod.levels())
        for (const auto& [edge, uses] : EdgeUses(*torus, level.triangles)) ASSERT_EQ(uses, 2) << level.triangles.size() / 3;

    auto hill = Hill(24);
    std::set<std::pair<Position, Position>> outline;
    // An edge used once lies on the rim. The 24 by 24 hill has 96 of them, and each level must
    // show the same set, so the rim may be neither cut nor shortened.
    for (const auto& [edge, uses] : EdgeUses(*hill, hill->triangles()))
        if (uses == 1) outline.insert(edge);
    const MeshLod hillLod = MeshLod::Build(*hill);
    for (const MeshLod::Level& level : hillLod.levels()) {
        std::set<std::pair<Position, Position>> border;
        for (const auto& [edge, uses] : EdgeUses(*hill, level.triangles)) {
            ASSERT_LE(uses, 2);
            if (uses == 1) border.insert(edge);
        }
        EXPECT_EQ(border, outline) << level.triangles.size() / 3;
    }
}

// The largest difference, over the vertices of a height field, between a value they carry
// and what a level interpolates there, seen from above.
float LargestShift(const Mesh& mesh, const std::vector<std::uint32_t>& level, const std::vector<float>& values) {
    const auto& v = mesh.vertices();
    float largest = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector2 p(v[i].x, v[i].z);
        for (std::size_t t = 0; t + 2 < level.size(); t += 3) {
            const std::uint32_t a = level[t], b = level[t + 1], c = level[t + 2];
            const Vector2 pa(v[a].x, v[a].z), pb(v[b].x, v[b].z), pc(v[c].x, v[c].z);
            // Twice the signed area of the triangle in the ground plane. Its sign cancels in the
            // divisions below, so the winding does not matter.
            const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
            if (std::fabs(area) < 1e-9f) continue;  // a sliver shows nothing
            const float wb = ((p.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (p.y - pa.y)) / area;
            const float wc = ((pb.x - pa.x) * (p.y - pa.y) - (p.x - pa.x) * (pb.y - pa.y)) / area;
            // The small tolerance lets a vertex on an edge or corner count as inside despite
            // rounding; otherwise it could slip between two neighbouring triangles.
            if (wb < -1e-4f || wc < -1e-4f || wb + wc > 1 + 1e-4f) continue;
            const float shown = (1 - wb - wc) * values[a] + wb * values[b] + wc * values[c];
            largest = std::max(largest, std::fabs(shown - values[i]));
            break;
        }
    }
    return largest;
}

TEST(MeshLod, ColourBandsAndTexturesStayWhereTheyWere) {
    // Two colours, and a texture folded back on itself along the middle: each level shows
    // both where the full mesh has them.
    auto banded = Hill(24), folded = Hill(24);
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<float> red, across;
    for (const Vector3& p : banded->vertices()) {
        // The colour changes between two columns of the grid: x = 0.083 is still white and x =
        // 0.125 is red. A level that drops vertices there would smear or move the band.
        colors.push_back(p.x > 0.1f ? Color::red : Color::white);
        // The green channel tells the two colours apart, 1 for white and 0 for red; the red
        // channel is 1 in both.
        red.push_back(colors.back().g);
        // The coordinate falls from 1 at the left side to 0 in the middle and rises to 1 again. A
        // triangle edge from x = -0.25 to 0.25 would show 0.5 at the middle where 0 belongs, far
        // over the limit of 0.02.
        uv.push_back({std::fabs(p.x) * 2, p.z + 0.5f});
        across.push_back(uv.back().x);
    }
    banded->SetColors(colors);
    // Flat, so that the fold in the texture is the only thing that could hold vertices back.
    std::vector<Vector3> flat = folded->vertices();
    for (Vector3& p : flat) p.y = 0;
    folded->SetVertices(flat);
    // The coordinates were computed from the other hill's vertices; they fit here because both
    // grids have the same x and z in the same order.
    folded->SetUV(uv);
    struct Case { std::shared_ptr<Mesh> mesh; const std::vector<float>* values; };
    for (auto [mesh, values] : {Case{banded, &red}, Case{folded, &across}}) {
        const MeshLod lod = MeshLod::Build(*mesh);
        ASSERT_FALSE(lod.levels().empty());
        for (const MeshLod::Level& level : lod.levels())
            EXPECT_LT(LargestShift(*mesh, level.triangles, *values), 0.02f) << (values == &red ? "colour" : "texture") << " at "
                                                                           << level.triangles.size() / 3;
    }
}

TEST(MeshLod, BoneWeightsKeepTheRingsABodyBendsWith) {
    // Along a straight body most rings could go at no cost to the still shape; the bones that
    // bend it need them.
    auto bound = BoundCapsule(43, 32);
    auto unbound = Primitives::Capsule(3, 0.55f, 43, 32);
    const MeshLod withBones = MeshLod::Build(*bound), without = MeshLod::Build(*unbound);
    ASSERT_GE(without.levels().size(), 2u);
    // Counts the indices that would be drawn at a given error. Pick answers -1 when no level is
    // good enough, which means the full mesh.
    const auto drawn = [](const MeshLod& lod, const Mesh& mesh, float allowed) {
        const int level = lod.Pick(allowed);
        return level < 0 ? mesh.triangles().size() : lod.levels()[static_cast<std::size_t>(level)].triangles.size();
    };
    // Both capsules are judged at the same error, that of the boneless one's second level, so the
    // difference in triangles comes from the bones alone.
    const float allowed = without.levels()[1].error;
    EXPECT_GE(drawn(withBones, *bound, allowed), 2 * drawn(without, *unbound, allowed));
}

TEST(MeshLod, SmallMeshesHaveNoLevelsAndPickTakesTheCoarsestWithinTheError) {
    EXPECT_TRUE(MeshLod::Build(*Primitives::Cube()).levels().empty());
    EXPECT_TRUE(MeshLod::Build(*Primitives::Quad()).levels().empty());
    EXPECT_EQ(MeshLod::Build(*Primitives::Cube()).Pick(1e9f), -1);

    const MeshLod lod = MeshLod::Build(*Primitives::Sphere(24, 32));
    const auto& levels = lod.levels();
    ASSERT_GE(levels.size(), 3u);
    // The errors must differ strictly here: Pick prefers the coarsest level that fits, so with
    // equal errors the expected indices below would be wrong.
    ASSERT_LT(levels[0].error, levels[1].error);
    ASSERT_LT(levels[1].error, levels[2].error);
    const float between = (levels[1].error + levels[2].error) / 2;
    const int last = static_cast<int>(levels.size()) - 1;
    struct Case { float allowed; int expected; };
    // The limit is inclusive: an allowed error equal to a level's own selects that level. A value
    // between the second and third errors still gives index 1, and a negative one gives the full
    // mesh.
    for (auto [allowed, expected] : {Case{-1, -1}, Case{levels[0].error, 0}, Case{between, 1}, Case{levels[2].error, 2}, Case{1e9f, last}})
        EXPECT_EQ(lod.Pick(allowed), expected) << allowed;
}

TEST(MeshLod, BuildingInSlicesGivesTheSameLevelsAsAtOnce) {
    auto body = BoundCapsule(21, 24);
    const MeshLod whole = MeshLod::Build(*body);
    ASSERT_GE(whole.levels().size(), 2u);
    // The largest single step: a pass over the vertices or the triangles while setting up.
    const std::size_t step = body->triangles().size();
    // From one unit per call, where nearly each step ends a slice, to thousands, so that pauses
    // fall at many different points of the build.
    for (std::size_t budget : {std::size_t{1}, std::size_t{97}, std::size_t{5000}}) {
        MeshLod::Builder builder(*body);
        std::size_t slices = 0;
        while (!builder.done()) {
            const std::size_t spent = builder.Advance(budget);
            ASSERT_GT(spent, 0u) << budget;
            // The budget is checked between steps, not within them, so a call may overshoot by one
            // step. Spending more than zero each time is what guarantees that the loop ends.
            ASSERT_LE(spent, budget + step) << budget;
            ++slices;
        }
        const MeshLod sliced = builder.Take();
        EXPECT_GT(slices, 1u) << budget;
        ASSERT_EQ(sliced.levels().size(), whole.levels().size()) << budget;
        for (std::size_t i = 0; i < whole.levels().size(); ++i) {
            // Compared exactly, errors included: where a slice ends must not influence the order
            // or the arithmetic of the work.
            EXPECT_EQ(sliced.levels()[i].triangles, whole.levels()[i].triangles) << budget << " level " << i;
            EXPECT_EQ(sliced.levels()[i].error, whole.levels()[i].error) << budget << " level " << i;
        }
    }
}

TEST(MeshLod, ABodyOneBoneMovesWholeSimplifiesAsOneWithoutBones) {
    // Every vertex on bone 0 alone, its unused slots naming bone 0 at no weight: nothing bends.
    auto rigid = Primitives::Capsule(3, 0.55f, 21, 24), plain = Primitives::Capsule(3, 0.55f, 21, 24);
    rigid->SetBoneWeights(std::vector<BoneWeight>(rigid->vertices().size(), BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}}));
    const MeshLod withBone = MeshLod::Build(*rigid), without = MeshLod::Build(*plain);
    ASSERT_GE(without.levels().size(), 2u);
    ASSERT_EQ(withBone.levels().size(), without.levels().size());
    for (std::size_t i = 0; i < without.levels().size(); ++i) {
        EXPECT_EQ(withBone.levels()[i].triangles, without.levels()[i].triangles) << i;
        EXPECT_EQ(withBone.levels()[i].error, without.levels()[i].error) << i;
    }
}

TEST(MeshLod, MeshesBuildTheirLevelsOnlyOnceTheyStopChangingAndASliceAtATime) {
    auto mesh = Primitives::Sphere(24, 32);
    const MeshLod expected = MeshLod::Build(*mesh);
    constexpr std::size_t kBudget = 2000;
    long long frame = 100;

    // Changed every frame, as the editor does while the player drags: drawn in full, no work.
    for (int i = 0; i < 3 * Mesh::lodStableFrames; ++i, ++frame) {
        // Setting the same vertices again still counts as a change and restarts the wait; the
        // values are not what matters.
        mesh->SetVertices(mesh->vertices());
        EXPECT_EQ(mesh->UpdateLod(frame, kBudget), 0u) << frame;
        ASSERT_EQ(mesh->lod(), nullptr) << frame;
    }
    // Left alone, it waits, then builds a slice per frame within the budget.
    const long long lastChange = frame - 1;
    int building = 0;
    for (; !mesh->lod(); ++frame) {
        const std::size_t spent = mesh->UpdateLod(frame, kBudget);
        // The wait is measured from the last frame that changed the mesh. Until lodStableFrames
        // have passed no work may be done, and the frames after that count as building.
        if (frame - lastChange < Mesh::lodStableFrames) ASSERT_EQ(spent, 0u) << frame;
        else ++building;
        ASSERT_LE(spent, kBudget + mesh->triangles().size()) << frame;
        // Ends the loop with a failure if the levels never appear.
        ASSERT_LT(building, 10000) << "never finished";
    }
    EXPECT_GT(building, 1) << "spread over frames";
    ASSERT_EQ(mesh->lod()->levels().size(), expected.levels().size());
    for (std::size_t i = 0; i < expected.levels().size(); ++i) EXPECT_EQ(mesh->lod()->levels()[i].triangles, expected.levels()[i].triangles) << i;

    // Kept while nothing changes, also by a copy; gone from the moment the mesh changes.
    const MeshLod* built = mesh->lod();
    EXPECT_EQ(mesh->UpdateLod(frame++, kBudget), 0u);
    // The same pointer as before, so the levels were kept and not rebuilt as equal ones.
    EXPECT_EQ(mesh->lod(), built);
    EXPECT_NE(mesh->Copy()->lod(), nullptr);
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto change : {+[](Mesh& m) { m.SetTriangles(m.triangles()); }, +[](Mesh& m) { m.SetBoneWeights({}); },
                        +[](Mesh& m) { m.SetColors(std::vector<Color>(m.vertices().size(), Color::red)); }}) {
        change(*mesh);
        EXPECT_EQ(mesh->lod(), nullptr);
        mesh->UpdateLod(frame++, kBudget);
    }
    // Frames counted anew (a new engine) start the wait again rather than never ending it.
    EXPECT_EQ(mesh->UpdateLod(0, kBudget), 0u);
    // Frame 0 lies before the last frame seen, so the count begins again there: frame
    // lodStableFrames - 1 is still waiting, and the next one starts work.
    EXPECT_EQ(mesh->UpdateLod(Mesh::lodStableFrames - 1, kBudget), 0u);
    EXPECT_GT(mesh->UpdateLod(Mesh::lodStableFrames, kBudget), 0u);

    // A change while building starts over from the mesh as it now is.
    std::vector<Vector3> bigger = mesh->vertices();
    // The build begun by the last call above is now under way for the old size; doubling the mesh
    // makes its partial work useless.
    for (Vector3& p : bigger) p = p * 2;
    mesh->SetVertices(bigger);
    const MeshLod rebuilt = MeshLod::Build(*mesh);
    // The frame limit keeps a build that never completes from hanging the test; the check after
    // the loop then reports it.
    for (long long f = Mesh::lodStableFrames + 1; !mesh->lod() && f < 10000; ++f) mesh->UpdateLod(f, kBudget);
    ASSERT_NE(mesh->lod(), nullptr);
    ASSERT_EQ(mesh->lod()->levels().size(), rebuilt.levels().size());
    for (std::size_t i = 0; i < rebuilt.levels().size(); ++i) EXPECT_EQ(mesh->lod()->levels()[i].error, rebuilt.levels()[i].error) << i;
}
