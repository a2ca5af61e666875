#pragma once

#include <QString>

// The texts of the posture tips, one line of the page per line of text.
QString PostureIntroduction();
// Vision, neck, shoulders, back and legs.
QString PostureAdviceBody();
QString PostureAdviceHand();
