// The fixture grid finds what a test of every fixture finds: for boxes of every size over a world of bodies of
// assorted sizes (a crowd of small ones, a few long walls, one huge sensor), including boxes that only touch a
// fixture's box at a corner, the fixtures whose box touches, each once, all of them among what Box2D's tree
// finds; fixtures of other categories and of disabled bodies are left out.

#include "platform/physics/FixtureGrid.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
class TreeCollector final : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

b2Fixture* AddCircle(b2World& world, b2Vec2 at, float radius, uint16_t category, b2BodyType type = b2_dynamicBody) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef f;
    f.shape = &shape;
    f.filter.categoryBits = category;
    return body->CreateFixture(&f);
}

b2Fixture* AddBox(b2World& world, b2Vec2 at, b2Vec2 half, uint16_t category, bool sensor = false) {
    b2BodyDef def;
    def.position = at;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(half.x, half.y);
    b2FixtureDef f;
    f.shape = &shape;
    f.isSensor = sensor;
    f.filter.categoryBits = category;
    return body->CreateFixture(&f);
}
}  // namespace

TEST(FixtureGridTest, FindsWhatTheTreeFindsEachOnce) {
    b2World world(b2Vec2(0, 0));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-30.0f, 30.0f), size(0.3f, 0.7f);
    b2Fixture* first = nullptr;
    for (int i = 0; i < 1500; ++i) {
        b2Fixture* f = AddCircle(world, {place(rng), place(rng)}, size(rng), 1u << 2);
        if (!first) first = f;
    }
    AddBox(world, {0, 31}, {31, 0.5f}, 1u << 3);                // walls
    AddBox(world, {-31, 0}, {0.5f, 31}, 1u << 3);
    AddBox(world, {5, 5}, {20, 20}, 1u << 7, true);              // a zone
    b2Fixture* other = AddCircle(world, {1, 1}, 0.5f, 1u << 6);  // a category nobody asked for
    b2Fixture* off = AddCircle(world, {2, 2}, 0.5f, 1u << 2);
    off->GetBody()->SetEnabled(false);
    world.Step(1.0f / 60.0f, 8, 3);  // broad-phase boxes as a step leaves them

    const uint16_t wanted = (1u << 2) | (1u << 3) | (1u << 7);
    FixtureGrid grid;
    grid.Build(world, wanted);
    EXPECT_EQ(grid.LargeCount(), 3u);

    std::uniform_real_distribution<float> extent(0.0f, 3.0f);
    std::vector<b2Fixture*> got;
    std::vector<FixtureGrid::Found> found;
    for (int q = 0; q < 400; ++q) {
        b2AABB box;
        box.lowerBound.Set(place(rng), place(rng));
        const float w = q % 50 == 0 ? 40.0f : extent(rng);  // now and then one far larger than a cell
        box.upperBound = box.lowerBound + b2Vec2(w, q % 7 == 0 ? 0.0f : extent(rng));
        if (q % 9 == 0) {
            // A box that only touches a fixture's broad-phase box at its corner.
            const b2AABB& edge = first->GetAABB(0);
            box.lowerBound = edge.upperBound;
            box.upperBound = edge.upperBound + b2Vec2(0.5f, 0.5f);
        }
        TreeCollector tree;
        world.QueryAABB(&tree, box);
        std::vector<b2Fixture*> expected;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (b->IsEnabled() && (f->GetFilterData().categoryBits & wanted) && b2TestOverlap(f->GetAABB(0), box))
                    expected.push_back(f);
        for (b2Fixture* f : expected)
            ASSERT_TRUE(std::find(tree.found.begin(), tree.found.end(), f) != tree.found.end()) << "query " << q;
        grid.Query(box, found);
        got.clear();
        for (const FixtureGrid::Found& f : found) {
            // What the grid copied is the fixture's own.
            ASSERT_EQ(f.body, f.fixture->GetBody());
            ASSERT_EQ(f.user, f.fixture->GetUserData().pointer);
            ASSERT_EQ(f.category, f.fixture->GetFilterData().categoryBits);
            got.push_back(f.fixture);
        }
        EXPECT_TRUE(std::find(got.begin(), got.end(), other) == got.end());
        EXPECT_TRUE(std::find(got.begin(), got.end(), off) == got.end());
        std::vector<b2Fixture*> sortedGot = got;
        std::sort(expected.begin(), expected.end());
        std::sort(sortedGot.begin(), sortedGot.end());
        EXPECT_TRUE(std::adjacent_find(sortedGot.begin(), sortedGot.end()) == sortedGot.end()) << "query " << q;
        ASSERT_EQ(sortedGot, expected) << "query " << q;
    }
}

TEST(FixtureGridTest, AnEmptyWorldFindsNothingAndOnlyStormsUseTheGrid) {
    b2World world(b2Vec2(0, 0));
    FixtureGrid grid;
    grid.Build(world, 0xffff);
    std::vector<FixtureGrid::Found> got{{}};
    b2AABB box;
    box.lowerBound.Set(-1, -1);
    box.upperBound.Set(1, 1);
    grid.Query(box, got);
    EXPECT_TRUE(got.empty());
    // A handful of arrows ask the tree; thousands in a crowd share the grid.
    EXPECT_FALSE(FixtureGrid::Pays(10, 10000));
    EXPECT_FALSE(FixtureGrid::Pays(300, 13000));
    EXPECT_FALSE(FixtureGrid::Pays(100, 500));  // a busy run of the game
    EXPECT_TRUE(FixtureGrid::Pays(1500, 6500));
    EXPECT_TRUE(FixtureGrid::Pays(3000, 13000));
}

TEST(FixtureGridTest, BoxesLaidOutByCentreAreFoundAsByTheirCellsWithTheirPlaceInTheList) {
    // A crowd's circles (radii 0.3 to 0.6, some on top of each other, two stragglers far off): laid out by
    // their centres or by every cell they cover, a query finds the same boxes, in list order, each once.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-12.0f, 12.0f), radius(0.3f, 0.6f), extent(0.0f, 3.0f);
    std::vector<FixtureGrid::Entry> entries;
    for (int i = 0; i < 600; ++i) {
        const b2Vec2 c = i % 50 == 0 ? b2Vec2(500.0f + static_cast<float>(i), -300.0f) : b2Vec2(place(rng), place(rng));
        const float r = radius(rng);
        FixtureGrid::Entry e;
        e.box.lowerBound = c - b2Vec2(r, r);
        e.box.upperBound = c + b2Vec2(r, r);
        e.found.user = static_cast<uintptr_t>(i);
        entries.push_back(e);
    }
    FixtureGrid byCells, byCentre;
    byCells.Build(entries);
    byCentre.Build(entries, /*byCentre=*/true);
    std::vector<FixtureGrid::Found> a, b;
    for (int q = 0; q < 300; ++q) {
        b2AABB box;
        box.lowerBound.Set(place(rng), place(rng));
        const float w = q % 40 == 0 ? 30.0f : extent(rng);
        box.upperBound = box.lowerBound + b2Vec2(w, q % 7 == 0 ? 0.0f : extent(rng));
        std::vector<uintptr_t> expected;
        for (const FixtureGrid::Entry& e : entries)
            if (b2TestOverlap(e.box, box)) expected.push_back(e.found.user);
        byCells.Query(box, a);
        byCentre.Query(box, b);
        std::vector<uintptr_t> gotCells, gotCentre;
        for (const FixtureGrid::Found& f : a) gotCells.push_back(f.user);
        for (const FixtureGrid::Found& f : b) {
            gotCentre.push_back(f.user);
            ASSERT_EQ(f.item, f.user);  // its place in the list
        }
        ASSERT_EQ(gotCells, expected) << "query " << q;
        ASSERT_EQ(gotCentre, expected) << "query " << q;
    }
}
