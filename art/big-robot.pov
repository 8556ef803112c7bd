// Big robot picture, 93 x 182: the grey robot from the front, on black.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 8 }

#include "robot.inc"

background { rgb 0 }

// A long lens from a little above chest height: front on, but with enough
// depth to see the feet's tops and the sides of the drums.
camera {
    orthographic
    location <0, 8.9, -60>
    look_at <0, 8.9, 0>
    right x * 9.3
    up y * 18.2
}

light_source { <-30, 40, -45> srgb <1, 0.97, 0.92> * 1.1
    area_light x * 8, y * 8, 5, 5 adaptive 1 circular orient }
light_source { <35, 10, -30> srgb <0.75, 0.82, 1.0> * 0.45 shadowless }
light_source { <10, 30, 40> srgb 0.9 shadowless }
Art_Reflected_Studio(1)

object { Robot(<0, 0, 0>, <0, 0, 0>, <0, 0, 0>, <0, 0, 0>, <0, 0, 0>, false) }
