// The house rig's pieces: Quib's head, face, body, paws, tail, halo and dirt, in one flat,
// rounded style (no outlines, one darker shade per part, a small white highlight).
#include "tools/quibrig/pieces.h"

#include <cmath>
#include <random>

#include "tools/quibrig/tail_curve.h"

namespace quibrig {

namespace {

// Builds each part of the cat as a string of SVG elements, then gathers the strings as named
// pieces. The small builders take a palette, an eye centre or a kind word and return a fragment in
// the shared frame. HousePieces calls them for alive and dead, slim and fat, left and right, and
// gives each result the name that the rig code later puts together again. The positions typed here
// must agree with the bone positions in rig.cpp. Ids inside a fragment come from a uid or the
// eye's x, so variants put in one document keep their own clip shapes.
const std::string kDark = "#2B2B3A";
// Line colour of the mouth, whiskers and crossed-out eyes; the pupils and the closed lids use
// kDark instead.
const std::string kText = "#3A2E39";

const std::string kHead =
    "M400 140 C525 140 612 205 616 305 C620 405 530 458 400 458 C270 458 180 405 184 305 C188 "
    "205 275 140 400 140 Z";
// Symmetric about x = 400, the middle of the frame, which is why Body and Belly can widen their
// details by scaling distances from 400.
const std::string kBody =
    "M400 418 C482 418 536 500 546 602 C556 702 500 748 400 748 C300 748 244 702 254 602 C264 "
    "500 318 418 400 418 Z";
// An outline of its own, not kBody scaled: the side points go from 146 to 242 away from the
// middle, while the bottom only drops from 748 to 756. Details placed with kFatWide therefore
// follow it only roughly, so check both figures after changing either path.
const std::string kBodyFat =
    "M400 416 C532 416 630 500 642 612 C654 718 562 756 400 756 C238 756 146 718 158 612 C170 "
    "500 268 416 400 416 Z";
// How much wider the fat figure's body, belly and cheeks are.
constexpr double kFatWide = 1.58;
// Only the left ear is written out. Its straight base, from (212, 262) to (352, 176), lies inside
// the head's outline, and the rig draws the head after the ears, so that cut edge is covered.
const std::string kEarL =
    "M212 262 C196 180 200 118 224 82 C234 68 252 66 266 78 C298 104 332 140 352 176 Z";
const std::string kEarLIn =
    "M238 222 C228 170 230 130 244 108 C250 100 258 100 266 108 C284 128 304 152 316 178 Z";

// The head: shaded dome, forehead and side stripes, the muzzle and a highlight.
std::string Head(const Palette& p, const std::string& uid) {
    // The last path is the shadow: a band under the chin and one down the right side. Its outer
    // corners lie well beyond the head, so only its inner edge shapes the shade.
    std::string s = Shaded(uid, kHead, p.base, p.shade,
                           "M150 400 C250 470 550 470 650 400 L650 500 L150 500 Z M560 170 C640 "
                           "230 650 330 620 420 L700 420 L700 150 Z");
    // Each row is centre x, height and angle. The bar is 18 wide, so it starts 9 left of its
    // centre, and it turns about a point 8 below its top. The row {366, 46, -12} gives a bar from
    // x = 357 whose lower end swings towards the middle; the 434 row mirrors it.
    const double stripes[3][3] = {{366, 46, -12}, {400, 56, 0}, {434, 46, 12}};
    for (const auto& st : stripes)
        s += F("<rect x=\"%s\" y=\"132\" width=\"18\" height=\"%s\" rx=\"9\" fill=\"%s\" "
               "transform=\"rotate(%s %s 140)\"/>",
               N(st[0] - 9).c_str(), N(st[1]).c_str(), p.stripe.c_str(), N(st[2]).c_str(),
               N(st[0]).c_str());
    // The left cheek stripe; the right one below is the same path with every x replaced by 800 -
    // x, so a change to one needs the matching change in the other.
    s += "<path d=\"M190 290 C215 286 235 292 250 300 C236 304 214 306 188 312 Z\" fill=\"" +
         p.stripe + "\"/>";
    s += "<path d=\"M610 290 C585 286 565 292 550 300 C564 304 586 306 612 312 Z\" fill=\"" +
         p.stripe + "\"/>";
    // Three overlapping ellipses in one opaque colour merge into a single muzzle: two puffs 32
    // either side of the middle and a chin below them.
    s += "<ellipse cx=\"368\" cy=\"392\" rx=\"52\" ry=\"40\" fill=\"" + p.belly + "\"/>";
    s += "<ellipse cx=\"432\" cy=\"392\" rx=\"52\" ry=\"40\" fill=\"" + p.belly + "\"/>";
    s += "<ellipse cx=\"400\" cy=\"418\" rx=\"44\" ry=\"28\" fill=\"" + p.belly + "\"/>";
    s += "<ellipse cx=\"292\" cy=\"186\" rx=\"44\" ry=\"17\" fill=\"#FFFFFF\" opacity=\"0.35\" "
         "transform=\"rotate(-24 292 186)\"/>";
    return s;
}

// An ear with its shade and pink inner ear; the right one mirrors the left.
std::string Ear(const Palette& p, const std::string& uid, bool right) {
    // The shade lies on the ear's outer side. It goes through Mirror together with the outline and
    // the inner ear, so all three parts stay lined up on the right ear.
    const std::string shadowL = "M180 60 L232 60 C220 120 222 190 240 270 L180 270 Z";
    const std::string outer = right ? Mirror(kEarL) : kEarL;
    const std::string inner = right ? Mirror(kEarLIn) : kEarLIn;
    const std::string shadow = right ? Mirror(shadowL) : shadowL;
    return Shaded(uid, outer, p.base, p.shade, shadow) + "<path d=\"" + inner + "\" fill=\"" +
           p.inner + "\"/>";
}

// The grey ellipse spans y = 340 to 420 but the white ends at 370, so the clip leaves only a soft
// shade along the bottom. The clip id holds cx, which keeps the left and right eyes (330 and 470)
// apart.
std::string EyeWhite(int cx) {
    return F("<defs><clipPath id=\"w%d\"><ellipse cx=\"%d\" cy=\"300\" rx=\"62\" ry=\"70\"/>"
             "</clipPath></defs><ellipse cx=\"%d\" cy=\"300\" rx=\"62\" ry=\"70\" fill=\"#FFFFFF\"/>"
             "<g clip-path=\"url(#w%d)\"><ellipse cx=\"%d\" cy=\"380\" rx=\"90\" ry=\"40\" "
             "fill=\"#E9ECF4\"/></g>",
             cx, cx, cx, cx, cx);
}

// Drawn apart from the white because the rig hangs it from a bone of its own, which lets the gaze
// move. The two highlights sit at cx - 15 and cx + 14 in both eyes, not mirrored, so the light
// appears to come from one side.
std::string Iris(int cx) {
    return F("<defs><clipPath id=\"i%d\"><ellipse cx=\"%d\" cy=\"310\" rx=\"46\" ry=\"51\"/>"
             "</clipPath></defs><ellipse cx=\"%d\" cy=\"310\" rx=\"46\" ry=\"51\" fill=\"#7BC86C\"/>"
             "<g clip-path=\"url(#i%d)\"><ellipse cx=\"%d\" cy=\"366\" rx=\"70\" ry=\"34\" "
             "fill=\"#5FAF55\"/></g><ellipse cx=\"%d\" cy=\"312\" rx=\"28\" ry=\"32\" fill=\"%s\"/>"
             "<circle cx=\"%d\" cy=\"292\" r=\"12\" fill=\"#FFFFFF\"/>"
             "<circle cx=\"%d\" cy=\"326\" r=\"6\" fill=\"#FFFFFF\"/>",
             cx, cx, cx, cx, cx, cx, kDark.c_str(), cx - 15, cx + 14);
}

// A patch of fur a little larger than the eye white (67 by 75 against 62 by 70, centred 1 higher),
// so no white rim shows around a shut eye. If the white grows, this must grow with it.
std::string LidCover(const Palette& p, int cx) {
    return F("<ellipse cx=\"%d\" cy=\"299\" rx=\"67\" ry=\"75\" fill=\"%s\"/>", cx,
             p.base.c_str());
}

// Eyelids: "blink" (shut, a smile line), "sleep" (shut, a lash) and "sulk" (half shut, flat).
std::string Eyelid(const Palette& p, int cx, const std::string& kind) {
    const std::string line = "stroke=\"" + kDark +
                             "\" stroke-width=\"9\" stroke-linecap=\"round\" fill=\"none\"";
    if (kind == "blink")
        return LidCover(p, cx) +
               F("<path d=\"M%d 302 Q%d 338 %d 302\" %s/>", cx - 50, cx, cx + 50, line.c_str());
    if (kind == "sleep") {
        // The lash leaves the outer corner: leftwards from cx - 48 on the left eye and rightwards
        // from cx + 48 on the right. Comparing cx with 400, the middle of the frame, tells the
        // sides apart.
        const std::string lash = cx < 400 ? F("<path d=\"M%d 312 l-10 6\" %s/>", cx - 48, line.c_str())
                                          : F("<path d=\"M%d 312 l10 6\" %s/>", cx + 48, line.c_str());
        // The fur patch comes first, since later SVG elements paint over earlier ones and the lid
        // line would vanish beneath it.
        return LidCover(p, cx) +
               F("<path d=\"M%d 312 Q%d 332 %d 312\" %s/>", cx - 48, cx, cx + 48, line.c_str()) +
               lash;
    }
    // Every kind other than "blink" and "sleep" ends here as the sulking lid. The sign of the tilt
    // makes the lid's edge lower towards the nose on both eyes.
    const int tilt = cx < 400 ? 8 : -8;
    // The clip keeps the fur patch above a slanted edge. For the left eye the edge runs from y =
    // 284 at cx - 80 to 300 at cx + 80. The line drawn on it is shorter, ending at cx - 60 and cx
    // + 60, so it uses 0.8 of the tilt: 285.6 and 298.4 round to 286 and 298, which lie on that
    // same edge. Change the reach of the line and the factor must change too.
    return F("<defs><clipPath id=\"s%d\"><path d=\"M%d 200 L%d 200 L%d %d L%d %d Z\"/></clipPath>"
             "</defs><g clip-path=\"url(#s%d)\">",
             cx, cx - 80, cx + 80, cx + 80, 292 + tilt, cx - 80, 292 - tilt, cx) +
           LidCover(p, cx) + "</g>" +
           F("<path d=\"M%d %s L%d %s\" %s/>", cx - 60, N(std::round(292 - tilt * 0.8)).c_str(),
             cx + 60, N(std::round(292 + tilt * 0.8)).c_str(), line.c_str());
}

std::string Brow(int cx) {
    // d flips the brow for the right side. The inner end is 32 lower than the outer one, giving a
    // frown: with cx = 315 it runs from x = 269 to 359, and with cx = 485 from 531 to 441.
    const int d = cx < 400 ? 1 : -1;
    return F("<path d=\"M%d 214 Q%d 216 %d 246\" stroke=\"#9A4A1C\" stroke-width=\"17\" "
             "stroke-linecap=\"round\" fill=\"none\"/>",
             cx - 46 * d, cx, cx + 44 * d);
}

std::string Nose(const Palette& p) {
    return "<path d=\"M380 352 Q400 342 420 352 Q426 358 414 368 L405 375 Q400 379 395 375 L386 "
           "368 Q374 358 380 352 Z\" fill=\"" +
           p.nose + "\"/><ellipse cx=\"392\" cy=\"353\" rx=\"7\" ry=\"3.5\" fill=\"#FFFFFF\" "
                    "opacity=\"0.6\"/>";
}

// Mouth shapes: closed, open, wide, chew (a wavy line) and tongue (out).
std::string Mouth(const std::string& kind) {
    const std::string line = "stroke=\"" + kText +
                             "\" stroke-width=\"6\" stroke-linecap=\"round\" "
                             "stroke-linejoin=\"round\" fill=\"none\"";
    // The short line from nose to lips, shared by all shapes but "wide", whose opening already
    // reaches up to about y = 376 and would have the line running into it.
    const std::string stem = "<path d=\"M400 374 L400 386\" " + line + "/>";
    const std::string smile = "<path d=\"M370 382 Q385 400 400 386 Q415 400 430 382\" " + line + "/>";
    if (kind == "closed") return stem + smile;
    if (kind == "open")
        return stem +
               "<path d=\"M376 386 Q400 380 424 386 Q422 420 400 422 Q378 420 376 386 Z\" "
               "fill=\"#7A2E3E\"/><ellipse cx=\"400\" cy=\"412\" rx=\"14\" ry=\"8\" fill=\"#FF7A93\"/>";
    // Painted in order: the dark opening, the tongue at its bottom, then two teeth hanging from
    // the upper edge.
    if (kind == "wide")
        return "<path d=\"M358 380 Q400 372 442 380 Q438 446 400 450 Q362 446 358 380 Z\" "
               "fill=\"#7A2E3E\"/><path d=\"M376 436 Q400 418 424 436 Q412 450 400 450 Q388 450 "
               "376 436 Z\" fill=\"#FF7A93\"/><path d=\"M366 381 L372 394 L378 382 Z M434 381 L428 "
               "394 L422 382 Z\" fill=\"#FFFFFF\"/>";
    if (kind == "chew")
        return stem + "<path d=\"M368 392 Q384 378 400 390 Q416 402 432 386\" " + line + "/>";
    // tongue
    return stem + smile +
           "<path d=\"M388 392 Q400 389 412 392 L413 410 Q400 428 387 410 Z\" fill=\"#FF7A93\"/>"
           "<path d=\"M400 396 L400 410\" stroke=\"#E0566F\" stroke-width=\"3\" "
           "stroke-linecap=\"round\"/>";
}

std::string Whiskers(bool right) {
    // The left and right sets are mirror images about x = 400 (318 and 482, 206 and 594), written
    // out twice, so edit them in pairs.
    const std::string line = "stroke=\"" + kText +
                             "\" stroke-width=\"4\" stroke-linecap=\"round\" fill=\"none\" "
                             "opacity=\"0.55\"";
    if (!right)
        return "<path d=\"M318 372 Q260 356 206 356\" " + line +
               "/><path d=\"M318 386 Q262 384 204 392\" " + line +
               "/><path d=\"M320 400 Q266 410 214 428\" " + line + "/>";
    return "<path d=\"M482 372 Q540 356 594 356\" " + line +
           "/><path d=\"M482 386 Q538 384 596 392\" " + line +
           "/><path d=\"M480 400 Q534 410 586 428\" " + line + "/>";
}

// Cheeks: a soft pink blush, or an angry red flush with three strokes; wider on a fat cat.
std::string Cheek(int cx0, const std::string& kind, bool fat) {
    // Cheeks have a widening factor of their own, 1.5 rather than kFatWide. Only the widths use
    // it; the heights stay the same.
    const double w = fat ? 1.5 : 1.0;
    // Moves the cheek 12 outwards, so the callers' 290 and 510 become 278 and 522, the x of the
    // cheek bones in the rig. Changing this step or those arguments takes the art off its bone.
    const int cx = cx0 < 400 ? cx0 - 12 : cx0 + 12;
    // The blush is 34 wide from its centre, or 51 on the fat cat, and its highlight slides
    // outwards with it. Any other kind falls through to the angry flush, 40 or 60 wide, whose
    // three strokes step 12 right and 4 down and do not scale.
    if (kind == "blush")
        return F("<ellipse cx=\"%d\" cy=\"384\" rx=\"%s\" ry=\"19\" fill=\"#FF8FA3\" "
                 "opacity=\"0.55\"/><ellipse cx=\"%s\" cy=\"380\" rx=\"6\" ry=\"4\" "
                 "fill=\"#FFFFFF\" opacity=\"0.5\"/>",
                 cx, N(std::round(34 * w)).c_str(), N(std::round(cx - 10 * w)).c_str());
    return F("<ellipse cx=\"%d\" cy=\"384\" rx=\"%s\" ry=\"22\" fill=\"#FF3B3B\" opacity=\"0.6\"/>"
             "<path d=\"M%d 378 l10 -7 M%d 382 l10 -7 M%d 386 l10 -7\" stroke=\"#D92B2B\" "
             "stroke-width=\"4\" stroke-linecap=\"round\"/>",
             cx, N(std::round(40 * w)).c_str(), cx - 14, cx - 2, cx + 10);
}

// The body: a pear shape with a shade on one flank and two stripes a side.
std::string Body(const Palette& p, const std::string& uid, bool fat) {
    const double w = fat ? kFatWide : 1.0;
    // The shade falls on the right flank. Its x values are distances from the middle times w,
    // rounded: the top inner point is at 550 on the slim body and at 637 on the fat one. The path
    // runs on past the outline on the right and at the bottom.
    std::string s = Shaded(uid, fat ? kBodyFat : kBody, p.base, p.shade,
                           F("M%s 430 C%s 520 %s 700 %s 760 L%s 760 L%s 430 Z",
                             N(std::round(400 + 150 * w)).c_str(), N(std::round(400 + 40 * w)).c_str(),
                             N(std::round(400 + 60 * w)).c_str(), N(std::round(400 + 10 * w)).c_str(),
                             N(std::round(400 + 220 * w)).c_str(), N(std::round(400 + 220 * w)).c_str()));
    // Each row is the stripe's y and how much further out it sits than the basic position.
    const int rows[2][2] = {{520, 0}, {575, 6}};
    for (const auto& r : rows) {
        const int y = r[0], d = r[1];
        // The outer ends of a pair of stripes. The first row gives 272 and 528 on the slim body,
        // and 197.76 and 602.24 on the fat one. Only the position follows w; the stripe keeps its
        // length of 52.
        const double lx = 400 - 128 * w - d, rx = 400 + 128 * w + d;
        s += F("<path d=\"M%s %d C%s %d %s %d %s %d C%s %d %s %d %s %d Z\" fill=\"%s\"/>",
               N(lx).c_str(), y, N(lx + 22).c_str(), y - 4, N(lx + 42).c_str(), y + 4,
               N(lx + 52).c_str(), y + 14, N(lx + 34).c_str(), y + 16, N(lx + 16).c_str(), y + 16,
               N(lx - 4).c_str(), y + 20, p.stripe.c_str());
        // The right stripe uses the left one's x offsets with the sign turned round and the same y
        // offsets, so the two must be edited together.
        s += F("<path d=\"M%s %d C%s %d %s %d %s %d C%s %d %s %d %s %d Z\" fill=\"%s\"/>",
               N(rx).c_str(), y, N(rx - 22).c_str(), y - 4, N(rx - 42).c_str(), y + 4,
               N(rx - 52).c_str(), y + 14, N(rx - 34).c_str(), y + 16, N(rx - 16).c_str(), y + 16,
               N(rx + 4).c_str(), y + 20, p.stripe.c_str());
    }
    return s;
}

std::string Belly(const Palette& p, bool fat) {
    // The belly widens by kFatWide, from 84 to 133, but its height only goes from 98 to 108. The
    // highlight's centre, also the point it turns about, moves from 366 to 346; both places need
    // the same value or the highlight swings away.
    const double w = fat ? kFatWide : 1.0;
    return F("<ellipse cx=\"400\" cy=\"628\" rx=\"%s\" ry=\"%d\" fill=\"%s\"/>"
             "<ellipse cx=\"%s\" cy=\"570\" rx=\"%s\" ry=\"10\" fill=\"#FFFFFF\" opacity=\"0.45\" "
             "transform=\"rotate(-20 %s 570)\"/>",
             N(std::round(84 * w)).c_str(), fat ? 108 : 98, p.belly.c_str(),
             N(std::round(400 - 34 * w)).c_str(), N(std::round(22 * w)).c_str(),
             N(std::round(400 - 34 * w)).c_str());
}

// A paw: a shaded oval with two toe lines (front paws) and a highlight.
std::string Paw(const Palette& p, const std::string& uid, double cx, double cy, double rx,
                double ry, bool toes) {
    // The oval is two half arcs, from the left point to the right and back, because an SVG arc
    // that ends where it starts is not drawn. The shadow is a wider, flatter oval centred on the
    // paw's lower edge: for the front paw at (350, 742) with radii 42 and 30 it is centred at y =
    // 772 with radii 55 and 23, so it tints just the bottom of the paw.
    std::string s = Shaded(
        uid,
        F("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z", N(cx - rx).c_str(), N(cy).c_str(),
          N(rx).c_str(), N(ry).c_str(), N(cx + rx).c_str(), N(cy).c_str(), N(rx).c_str(),
          N(ry).c_str(), N(cx - rx).c_str(), N(cy).c_str()),
        p.base, p.shade,
        F("M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z", N(std::round(cx - rx * 1.3)).c_str(),
          N(std::round(cy + ry)).c_str(), N(std::round(rx * 1.3)).c_str(),
          N(std::round(ry * 0.75)).c_str(), N(std::round(cx + rx * 1.3)).c_str(),
          N(std::round(cy + ry)).c_str(), N(std::round(rx * 1.3)).c_str(),
          N(std::round(ry * 0.75)).c_str(), N(std::round(cx - rx * 1.3)).c_str(),
          N(std::round(cy + ry)).c_str()));
    // The lines sit a third of the radius either side of the centre, at x = 336 and 364 for the
    // paw at 350. They are drawn after the shaded oval so that the shade does not hide them.
    if (toes)
        for (double dx : {-rx * 0.33, rx * 0.33})
            s += F("<path d=\"M%s %s L%s %s\" stroke=\"%s\" stroke-width=\"5\" "
                   "stroke-linecap=\"round\"/>",
                   N(std::round(cx + dx)).c_str(), N(std::round(cy + ry * 0.05)).c_str(),
                   N(std::round(cx + dx)).c_str(), N(std::round(cy + ry * 0.75)).c_str(),
                   p.stripe.c_str());
    // The highlight is up and to the left of the centre and scales with the radii, so paws of
    // different sizes look alike.
    s += F("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\" fill=\"#FFFFFF\" opacity=\"0.35\"/>",
           N(std::round(cx - rx * 0.35)).c_str(), N(std::round(cy - ry * 0.45)).c_str(),
           N(std::round(rx * 0.3)).c_str(), N(std::round(ry * 0.18)).c_str());
    return s;
}

// The tail, drawn straight from its root (x = 0) to its tip (x = its length): one tapered
// shape with a continuous shade along its under side, three soft stripes and a darker tip,
// all clipped to the one outline, so nothing breaks where the bones meet.
Piece Tail(const Palette& p, const std::string& uid) {
    // The vertical middle c is the line the tail mesh lays along the curve. len and h also size
    // the box returned below, and the mesh maps the whole picture from 0 to len, so drawing and
    // box must keep the same measures.
    const double len = TailLength(), h = kTailHeight, c = h / 2;
    const double r0 = 23, r1 = 17;  // half-widths at the root and near the tip
    // Set back by the tip's radius so that the round end finishes exactly at x = len.
    const double tipX = len - r1;   // centre of the round tip
    // Clockwise from the upper root: along the top edge to the tip, a half circle of radius 17,
    // back along the bottom edge, and a half circle of radius 23 that brings the root to x = 0.
    const std::string outline =
        F("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s Z", N(r0).c_str(),
          N(c - r0).c_str(), N(tipX).c_str(), N(c - r1).c_str(), N(r1).c_str(), N(r1).c_str(),
          N(tipX).c_str(), N(c + r1).c_str(), N(r0).c_str(), N(c + r0).c_str(), N(r0).c_str(),
          N(r0).c_str(), N(r0).c_str(), N(c - r0).c_str());
    // The same outline both fills the tail and clips what is painted on it, so markings cannot
    // stray past the edge.
    std::string s = "<defs><clipPath id=\"t" + uid + "\"><path d=\"" + outline +
                    "\"/></clipPath></defs><path d=\"" + outline + "\" fill=\"" + p.base + "\"/>";
    // Everything up to the closing tag is clipped, so the shade, stripes and tip may run the full
    // height of the picture without following the taper.
    s += "<g clip-path=\"url(#t" + uid + ")\">";
    // the shade: the under third of the tail, the whole length
    s += F("<path d=\"M0 %s L%s %s L%s %s L0 %s Z\" fill=\"%s\"/>", N(c + 8).c_str(), N(len).c_str(),
           N(c + 6).c_str(), N(len).c_str(), N(h).c_str(), N(h).c_str(), p.shade.c_str());
    // stripes: soft chevrons across the tail
    for (double x : {len * 0.42, len * 0.6, len * 0.76})
        s += F("<path d=\"M%s 0 Q%s %s %s %s L%s %s Q%s %s %s 0 Z\" fill=\"%s\"/>", N(x).c_str(),
               N(x + 9).c_str(), N(c).c_str(), N(x).c_str(), N(h).c_str(), N(x + 13).c_str(),
               N(h).c_str(), N(x + 22).c_str(), N(c).c_str(), N(x + 13).c_str(), p.stripe.c_str());
    // the darker tip, part of the same outline
    s += F("<path d=\"M%s 0 Q%s %s %s %s L%s %s L%s 0 Z\" fill=\"%s\"/>", N(len - 40).c_str(),
           N(len - 30).c_str(), N(c).c_str(), N(len - 40).c_str(), N(h).c_str(), N(len).c_str(),
           N(h).c_str(), N(len).c_str(), p.stripe.c_str());
    // The highlight below comes after the clip ends and needs none: with its stroke it reaches at
    // most 13.5 above the middle, and the tail is at least 17 there.
    s += "</g>";
    // a thin highlight along the top
    s += F("<path d=\"M%s %s L%s %s\" stroke=\"#FFFFFF\" stroke-width=\"5\" stroke-linecap=\"round\" "
           "opacity=\"0.3\"/>",
           N(len * 0.3).c_str(), N(c - 11).c_str(), N(len - 26).c_str(), N(c - 9).c_str());
    // The flag marks a piece with a frame of its own, and the box is that whole frame. The name
    // stays empty until HousePieces sets it.
    Piece piece{"", s, true, {0, 0, len, h}};
    return piece;
}

// The same tail drawn in the shared frame along its rest curve (for pictures composed from the
// pieces, such as the loading screen's Quib): the outline, shade, stripes and tip of the
// straight tail picture, bent point by point onto the curve.
std::string TailAtRest(const Palette& p, const std::string& uid) {
    // The lengths and radii repeat those in Tail; change them in both places or the resting tail
    // will no longer match the one the mesh bends.
    const auto st = TailStations(64);
    const double len = TailLength(), r0 = 23, r1 = 17, tipX = len - r1;
    // Half the tail's width at length s: a straight taper from 23 at the root to 17 at the tip's
    // centre, so 20 half way. The min holds it at 17 beyond that.
    auto half = [&](double s) { return r0 + (r1 - r0) * std::min(s, tipX) / tipX; };
    auto at = [&](const TailStation& t, double off) {  // off > 0 towards the picture's top
        const double nx = t.dir.y, ny = -t.dir.x;
        return F("%s %s", N(t.at.x + nx * off).c_str(), N(t.at.y + ny * off).c_str());
    };
    // Makes a closed strip between two lengths along the tail by going out along one edge and back
    // along the other. It uses only existing stations and adds no points at s0 or s1, so the ends
    // fall on the nearest stations inside the range. The small tolerance keeps a station that
    // rounding puts just outside.
    auto band = [&](double s0, double s1, auto offTop, auto offBottom) {
        std::string d = "M";
        // Holds pointers into st, which is neither changed nor destroyed while the strips are
        // built.
        std::vector<const TailStation*> in;
        for (const auto& t : st)
            if (t.s >= s0 - 1e-6 && t.s <= s1 + 1e-6) in.push_back(&t);
        for (size_t i = 0; i < in.size(); ++i) d += (i ? " L" : "") + at(*in[i], offTop(in[i]->s));
        // Walks backwards so that the outline does not cross itself; testing before the decrement
        // keeps the unsigned index from wrapping below zero.
        for (size_t i = in.size(); i-- > 0;) d += " L" + at(*in[i], offBottom(in[i]->s));
        return d + " Z";
    };
    // the outline: both edges to the tip's centre, then the round tip
    std::string outline = band(0, tipX, [&](double s) { return half(s); }, [&](double s) { return -half(s); });
    // The tip's centre lies one tip radius back from the last station along its direction, the
    // bent counterpart of tipX. The station list must not be empty.
    const TailStation& end = st.back();
    const double ex = end.at.x - end.dir.x * r1, ey = end.at.y - end.dir.y * r1;
    const std::string tip = F("<circle cx=\"%s\" cy=\"%s\" r=\"%s\"/>", N(ex).c_str(), N(ey).c_str(), N(r1).c_str());
    // Shapes inside one clip path add up, so strip and circle together form the full outline. The
    // "tr" prefix sets this id apart from the straight tail's "t".
    std::string s = "<defs><clipPath id=\"tr" + uid + "\"><path d=\"" + outline + "\"/>" + tip +
                    "</clipPath></defs>";
    s += "<g fill=\"" + p.base + "\"><path d=\"" + outline + "\"/>" + tip + "</g>";
    s += "<g clip-path=\"url(#tr" + uid + ")\">";
    // Starts 8 below the middle line, like the straight tail's shade. The far offset of 40 is well
    // past the half-width of 23, and the clip trims it to the edge.
    s += "<path d=\"" + band(0, len, [](double) { return -8.0; }, [](double) { return -40.0; }) +
         "\" fill=\"" + p.shade + "\"/>";
    // The same three places as on the straight tail. There a chevron bulges to about x + 4.5 and x
    // + 17.5 on the middle line, and these plain bands take roughly that part.
    for (double x : {len * 0.42, len * 0.6, len * 0.76})
        s += "<path d=\"" + band(x + 4, x + 17, [](double) { return 40.0; }, [](double) { return -40.0; }) +
             "\" fill=\"" + p.stripe + "\"/>";
    s += "<path d=\"" + band(len - 36, len, [](double) { return 40.0; }, [](double) { return -40.0; }) +
         "\" fill=\"" + p.stripe + "\"/>";
    s += "</g>";
    std::string hl = "M";
    bool first = true;
    for (const auto& t : st)
        if (t.s >= len * 0.3 && t.s <= len - 26) {
            hl += (first ? "" : " L") + at(t, 10);
            first = false;
        }
    // Without fill="none" SVG would close this open curve and fill it black.
    s += "<path d=\"" + hl + "\" stroke=\"#FFFFFF\" stroke-width=\"5\" stroke-linecap=\"round\" fill=\"none\" opacity=\"0.3\"/>";
    return s;
}

// Two crossing strokes, 64 wide and high, centred on the eye at y = 302. The living rig can swap
// them in for the eye white.
std::string EyeX(int cx) {
    const std::string line = "stroke=\"" + kText + "\" stroke-width=\"15\" stroke-linecap=\"round\"";
    return F("<path d=\"M%d 270 L%d 334\" %s/><path d=\"M%d 270 L%d 334\" %s/>", cx - 32, cx + 32,
             line.c_str(), cx + 32, cx - 32, line.c_str());
}

// The same ring twice: a wide, faint stroke first as a glow, then a solid one half as wide over
// it, leaving 5.5 of glow on either side.
std::string Halo() {
    return "<ellipse cx=\"400\" cy=\"62\" rx=\"96\" ry=\"24\" fill=\"none\" stroke=\"#FFE27A\" "
           "stroke-width=\"22\" opacity=\"0.45\"/><ellipse cx=\"400\" cy=\"62\" rx=\"96\" "
           "ry=\"24\" fill=\"none\" stroke=\"#FFC93C\" stroke-width=\"11\"/><ellipse cx=\"352\" "
           "cy=\"48\" rx=\"14\" ry=\"4\" fill=\"#FFFFFF\" opacity=\"0.8\"/>";
}

// A mud blob: a few overlapping rounded lumps, the same for the same n.
std::string Blob(int n, double cx, double cy, bool heavy) {
    // The seed depends on n alone, and the C++ standard fixes the sequence mt19937 gives for a
    // seed. Adding, removing or reordering a draw below changes the rest of that blob.
    std::mt19937 rnd(static_cast<unsigned>(n * 7919));
    // Scales a raw draw to the range a to b by hand, because the results of the standard
    // distributions may differ between library versions.
    auto uni = [&](double a, double b) {
        return a + (b - a) * (static_cast<double>(rnd() - rnd.min()) / (rnd.max() - rnd.min()));
    };
    // Light blobs come out at 24 to 32, heavy ones at 36 to 44; everything but the outer splashes'
    // radii scales with this.
    const double size = (heavy ? 36 : 24) + uni(0, 8);
    // The opacity is on the group, so overlapping lumps blend as one shape and do not darken where
    // they meet.
    std::string s = F("<g opacity=\"%s\" fill=\"%s\">", heavy ? "0.8" : "0.6",
                      heavy ? "#5E3A1A" : "#8B5A2B");
    s += F("<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\"/>", N(cx).c_str(), N(cy).c_str(),
           N(size).c_str(), N(size * 0.78).c_str());
    // Lump centres lie at 0.7 of the size sideways and 0.6 vertically, inside the central ellipse,
    // so each lump overlaps it and only makes its edge uneven.
    for (int k = 0; k < (heavy ? 4 : 3); ++k) {
        const double a = uni(0, 2 * M_PI), r = size * uni(0.45, 0.7);
        s += F("<circle cx=\"%s\" cy=\"%s\" r=\"%s\"/>", N(cx + std::cos(a) * size * 0.7).c_str(),
               N(cy + std::sin(a) * size * 0.6).c_str(), N(r).c_str());
    }
    // Heavy dirt also gets three small splashes of radius 5 to 9, set far enough out to clear the
    // central ellipse.
    if (heavy)
        for (int k = 0; k < 3; ++k) {
            const double a = uni(0, 2 * M_PI);
            s += F("<circle cx=\"%s\" cy=\"%s\" r=\"%s\"/>", N(cx + std::cos(a) * size * 1.55).c_str(),
                   N(cy + std::sin(a) * size * 1.3).c_str(), N(uni(5, 9)).c_str());
        }
    return s + "</g>";
}

}  // namespace

// The values follow the field order of Palette: base, shade, stripe, belly, inner, nose,
// bellyShade. Being plain strings, swapped ones still compile. The static is built once, so the
// reference stays valid for later callers.
const Palette& Fur() {
    static const Palette p{"#F4A259", "#E38B45", "#E07A2E", "#FFE8CC",
                           "#FF8FA3", "#FF8FA3", "#F6D5B0"};
    return p;
}

const Palette& Dead() {
    static const Palette p{"#B9B9C9", "#A2A2B6", "#9C9CB2", "#E6E6EF",
                           "#E3B7C3", "#D9A0AE", "#D3D3DF"};
    return p;
}

// The order matters: entry 1 becomes pieces d1 and d11 and bone dirt1, and so on. The rig's layer
// lists and fat shifts go by these numbers, so moving an entry can put its spot behind the wrong
// part.
const std::vector<DirtPlace>& DirtPlaces() {
    static const std::vector<DirtPlace> places = {
        {302, 206, "head"}, {528, 335, "head"},   {470, 176, "head"},  {318, 548, "body"},
        {486, 612, "body"}, {402, 706, "body"},   {350, 742, "paw_fl"}, {516, 730, "paw_br"},
        {628, 642, "tail2"}, {664, 584, "tail3"}};
    return places;
}

std::vector<Piece> HousePieces() {
    std::vector<Piece> out;
    // For pieces in the shared frame, whose box is left empty here.
    auto add = [&](const std::string& name, const std::string& frag) {
        out.push_back({name, frag, false, {}});
    };
    for (int dead = 0; dead < 2; ++dead) {
        const Palette& p = dead ? Dead() : Fur();
        // Goes into both the piece name and the uid, so alive and dead versions differ in file and
        // in clip ids. The rig builds the same "_dead" ending, after any "_fat".
        const std::string tag = dead ? "_dead" : "";
        add("head" + tag, Head(p, "h" + tag));
        add("ear_l" + tag, Ear(p, "el" + tag, false));
        add("ear_r" + tag, Ear(p, "er" + tag, true));
        add("nose" + tag, Nose(p));
        for (int fat = 0; fat < 2; ++fat) {
            const std::string ft = fat ? "_fat" : "";
            add("body" + ft + tag, Body(p, "b" + ft + tag, fat));
            add("belly" + ft + tag, Belly(p, fat));
        }
        // The centres equal the paw bones in rig.cpp, so the paws turn about their own middles.
        add("paw_fl" + tag, Paw(p, "pfl" + tag, 350, 742, 42, 30, true));
        add("paw_fr" + tag, Paw(p, "pfr" + tag, 450, 742, 42, 30, true));
        add("paw_bl" + tag, Paw(p, "pbl" + tag, 284, 730, 56, 36, false));
        add("paw_br" + tag, Paw(p, "pbr" + tag, 516, 730, 56, 36, false));
        // Not passed to add, which would lose the tail's own frame and box.
        Piece tail = Tail(p, "tl" + tag);
        tail.name = "tail" + tag;
        out.push_back(tail);
        add("tail_rest" + tag, TailAtRest(p, "r" + tag));
    }
    // These pieces have no dead version. The lids can use Fur() alone because the dead figure has
    // no eyelid slots.
    for (int side = 0; side < 2; ++side) {
        const std::string sd = side ? "r" : "l";
        const int cx = side ? 470 : 330;
        add("eye_white_" + sd, EyeWhite(cx));
        add("iris_" + sd, Iris(cx));
        add("eye_x_" + sd, EyeX(cx));
        for (const char* kind : {"blink", "sleep", "sulk"})
            add(std::string("eyelid_") + kind + "_" + sd, Eyelid(Fur(), cx, kind));
        // Puts the brows at 315 and 485, the x of their bones, 15 further out than the eyes.
        add("brow_" + sd, Brow(side ? cx + 15 : cx - 15));
        add("whisker_" + sd, Whiskers(side));
        const int ccx = side ? 510 : 290;
        for (const char* kind : {"blush", "angry"}) {
            add(std::string("cheek_") + kind + "_" + sd, Cheek(ccx, kind, false));
            add(std::string("cheek_") + kind + "_fat_" + sd, Cheek(ccx, kind, true));
        }
    }
    for (const char* kind : {"closed", "open", "wide", "chew", "tongue"})
        add(std::string("mouth_") + kind, Mouth(kind));
    add("halo", Halo());
    // Each place gets a light spot n and a heavy one n + 10. The seeds differ, so the heavy spot
    // has its own shape and is not the light one enlarged.
    int n = 1;
    for (const DirtPlace& d : DirtPlaces()) {
        add("d" + std::to_string(n), Blob(n, d.x, d.y, false));
        add("d" + std::to_string(n + 10), Blob(n + 10, d.x, d.y, true));
        ++n;
    }
    return out;
}

}  // namespace quibrig
