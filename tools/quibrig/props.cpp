// Things Quib holds in the house: the plush beluga he hugs and what he drinks or eats from his
// paw (the purple shake, the potion bottles, a chilli). Drawn in the shared frame where the
// holding bone rests: the plush at the chest, the rest standing on the right front paw.
#include <string>
#include <vector>

#include "tools/quibrig/pieces.h"

namespace quibrig {

namespace {

// The plush beluga, held across the chest: a round white whale with a big forehead, a smile,
// rosy cheeks, a flipper and a tail fluke.
std::string Plush() {
    const std::string body =
        "M262 600 C262 540 318 516 372 522 C430 528 480 552 520 578 C540 590 552 592 566 586 "
        "L596 566 C604 562 610 568 606 576 L592 604 L612 626 C616 634 608 640 600 636 L566 "
        "618 C552 614 536 622 514 634 C470 660 420 676 360 674 C300 672 262 648 262 600 Z";
    std::string s = Shaded("plush", body, "#F4F8FC", "#D9E3EE",
                           "M240 620 C320 660 460 660 560 600 L640 640 L640 700 L240 700 Z");
    s += "<path d=\"M338 632 C352 652 380 664 404 660 C388 646 366 636 338 632 Z\" fill=\"#C9D6E4\"/>";
    s += "<circle cx=\"312\" cy=\"586\" r=\"10\" fill=\"#2B2B3A\"/>";
    s += "<circle cx=\"308\" cy=\"582\" r=\"3.5\" fill=\"#FFFFFF\"/>";
    s += "<path d=\"M286 616 Q304 630 326 620\" stroke=\"#3A2E39\" stroke-width=\"5\" "
         "stroke-linecap=\"round\" fill=\"none\"/>";
    s += "<ellipse cx=\"336\" cy=\"608\" rx=\"13\" ry=\"8\" fill=\"#FFB3C1\" opacity=\"0.8\"/>";
    s += "<ellipse cx=\"330\" cy=\"546\" rx=\"30\" ry=\"11\" fill=\"#FFFFFF\" opacity=\"0.8\" "
         "transform=\"rotate(-14 330 546)\"/>";
    return s;
}

// The purple shake: a cup with a lid, a striped straw and a highlight.
std::string Shake() {
    std::string s = Shaded("shake", "M414 630 L486 630 L476 736 Q450 744 424 736 Z", "#9B6BD6",
                           "#8156BF", "M458 620 L500 620 L490 750 L450 750 Z");
    s += "<rect x=\"406\" y=\"616\" width=\"88\" height=\"20\" rx=\"10\" fill=\"#F2E9FF\"/>";
    s += "<path d=\"M458 620 L446 560 L430 548\" stroke=\"#FF7A93\" stroke-width=\"9\" "
         "stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\"/>";
    s += "<path d=\"M430 656 L434 716\" stroke=\"#FFFFFF\" stroke-width=\"7\" "
         "stroke-linecap=\"round\" opacity=\"0.45\"/>";
    s += "<circle cx=\"460\" cy=\"680\" r=\"12\" fill=\"#FFC93C\"/>";
    return s;
}

// A potion bottle in `glass` with a cork and a mark: "+" (fat), "-" (slim), a skull
// (poison) or a heart (antidote).
std::string Bottle(const std::string& glass, const std::string& shade, const std::string& mark) {
    const std::string shape =
        "M438 604 L462 604 L462 640 C492 652 500 676 498 700 C496 730 476 742 450 742 C424 742 "
        "404 730 402 700 C400 676 408 652 438 640 Z";
    std::string s = Shaded("b" + mark, shape, glass, shade, "M452 600 L520 600 L520 760 L452 760 Z");
    s += "<rect x=\"434\" y=\"588\" width=\"32\" height=\"22\" rx=\"7\" fill=\"#C98B55\"/>";
    s += "<path d=\"M420 676 Q418 702 430 720\" stroke=\"#FFFFFF\" stroke-width=\"7\" "
         "stroke-linecap=\"round\" fill=\"none\" opacity=\"0.5\"/>";
    s += "<circle cx=\"450\" cy=\"698\" r=\"24\" fill=\"#FFFFFF\" opacity=\"0.9\"/>";
    const std::string line = "stroke-width=\"8\" stroke-linecap=\"round\"";
    if (mark == "plus")
        s += "<path d=\"M450 686 L450 710 M438 698 L462 698\" stroke=\"#FF5C8A\" " + line + "/>";
    else if (mark == "minus")
        s += "<path d=\"M438 698 L462 698\" stroke=\"#2F9FD6\" " + line + "/>";
    else if (mark == "skull")
        s += "<path d=\"M438 694 C438 678 462 678 462 694 C462 702 458 704 456 708 L444 708 C442 "
             "704 438 702 438 694 Z\" fill=\"#3A2E39\"/><circle cx=\"445\" cy=\"694\" r=\"3.5\" "
             "fill=\"#FFFFFF\"/><circle cx=\"455\" cy=\"694\" r=\"3.5\" fill=\"#FFFFFF\"/>";
    else
        s += "<path d=\"M450 712 C436 702 434 690 442 686 C446 684 450 688 450 690 C450 688 454 "
             "684 458 686 C466 690 464 702 450 712 Z\" fill=\"#FF4F6A\"/>";
    return s;
}

// A red chilli held by its green stem.
std::string Chilli() {
    std::string s = Shaded("chilli",
                           "M452 640 C480 646 488 680 478 712 C470 738 446 756 424 752 C446 734 "
                           "456 712 452 688 C450 670 444 656 452 640 Z",
                           "#F0453A", "#C92E26", "M470 640 L500 640 L500 760 L440 760 Z");
    s += "<path d=\"M452 642 C446 628 448 616 458 610\" stroke=\"#4FA34A\" stroke-width=\"9\" "
         "stroke-linecap=\"round\" fill=\"none\"/>";
    s += "<path d=\"M440 646 Q452 634 466 644\" stroke=\"#4FA34A\" stroke-width=\"10\" "
         "stroke-linecap=\"round\" fill=\"none\"/>";
    s += "<path d=\"M464 664 Q470 682 466 700\" stroke=\"#FFFFFF\" stroke-width=\"5\" "
         "stroke-linecap=\"round\" fill=\"none\" opacity=\"0.5\"/>";
    return s;
}

// A held thing drawn a third larger about the paw that holds it.
std::string InPaw(const std::string& art) {
    return "<g transform=\"translate(450 742) scale(1.35) translate(-450 -742)\">" + art + "</g>";
}

}  // namespace

std::vector<Piece> PropPieces() {
    return {{"plush", Plush(), false, {}},
            {"prop_shake", InPaw(Shake()), false, {}},
            {"prop_fat", InPaw(Bottle("#FF9EC0", "#F07AA6", "plus")), false, {}},
            {"prop_slim", InPaw(Bottle("#8FD8F5", "#62C2EA", "minus")), false, {}},
            {"prop_poison", InPaw(Bottle("#7BD36B", "#5DBB4E", "skull")), false, {}},
            {"prop_antidote", InPaw(Bottle("#FFD27A", "#F5B94A", "heart")), false, {}},
            {"prop_chilli", InPaw(Chilli()), false, {}}};
}

}  // namespace quibrig
