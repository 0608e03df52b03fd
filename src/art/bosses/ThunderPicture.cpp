// The boss picture "Images/Bosses/Thunder": the storm cloud of the abyss.
// Drawn in the 100 x 100 design space; the registration makes it the picture of the boss of that name.

#include "art/BossPictures.h"

#include "art/ArtKit.h"
#include "art/ArtPen.h"

namespace {
using namespace ArtShorthand;

void StormCloud(const ArtPen& p) {
    // A storm cloud of the abyss: dark violet, crackling with magenta bolts, two bolts for feet.
    const C cloud = H(0x3a2a5e), bolt = H(0xff8af5);
    p.Light(50, 50, 52, H(0xb06cff), 0.4f);
    for (const auto& b : {p.Poly({{30, 60}, {40, 60}, {32, 74}, {40, 74}, {24, 98}, {30, 78}, {22, 78}}),
                          p.Poly({{58, 62}, {70, 62}, {62, 76}, {72, 76}, {54, 100}, {60, 80}, {50, 80}})}) {
        p.Fill(Shape::Grow(b, p.L(3)), A(H(0xffc8fb), 0.5f), Blend::Add, 4);
        p.Part(b, bolt, 2.5f, 0.2f);
    }
    const Shape puff = Shape::Union(
        Shape::Union(Shape::Union(p.C(30, 44, 18), p.C(52, 32, 23)), Shape::Union(p.C(72, 42, 18), p.C(50, 54, 20))),
        Shape::Union(p.C(16, 56, 11), p.C(84, 56, 11)));
    p.Fill(Shape::Grow(puff, 3.0f), ArtKit::Ink());
    p.Fill(puff, p.V(10, Lt(cloud, 0.35f), 66, Dk(cloud, 0.25f)));
    p.Fill(Shape::Subtract(puff, Shape::Translate(puff, 0, -p.L(7))), A(Dk(cloud, 0.4f), 0.9f), Blend::Over, 1.5f);
    // Sparks inside the cloud.
    p.Fill(p.Poly({{36, 24}, {42, 30}, {38, 31}, {44, 38}, {35, 31}, {39, 30}}), A(bolt, 0.9f), Blend::Atop);
    p.Fill(p.Poly({{66, 26}, {70, 33}, {66, 33}, {71, 41}, {63, 33}, {67, 32}}), A(bolt, 0.9f), Blend::Atop);
    p.Gloss(44, 18, 12, 5, 0.35f);
    p.Fill(p.Poly({{32, 36}, {46, 42}, {46, 39}, {33, 33}}), ArtKit::Ink());
    p.Fill(p.Poly({{68, 36}, {54, 42}, {54, 39}, {67, 33}}), ArtKit::Ink());
    p.GlowEye(40, 44, 4.2f, 3.0f, H(0xffe14d));
    p.GlowEye(60, 44, 4.2f, 3.0f, H(0xffe14d));
    p.Fill(p.Arc(50, 62, 8, 1.8f, -70, 70), ArtKit::Ink());
    p.Light(18, 30, 6, bolt, 0.7f);
    p.Light(86, 28, 5, bolt, 0.7f);
}

const bool kRegistered = BossPictures::Register("Thunder", &StormCloud);
}  // namespace
