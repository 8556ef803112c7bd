// Big robot picture, 93 x 182: the grey robot from the front, on black.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 8 }

#include "robot.inc"

background { rgb 0 }

// Parallel projection from a little above, the robot turned a touch: front
// on, but with the tops of the feet and one side of head and body showing.
camera {
    orthographic
    location <0, 21.8, -60>
    look_at <0, 8.7, 0>
    right x * 9.3
    up y * 18.2
}

light_source { <-30, 40, -45> srgb <1, 0.97, 0.92> * 1.1
    area_light x * 8, y * 8, 5, 5 adaptive 1 circular orient }
light_source { <35, 10, -30> srgb <0.75, 0.82, 1.0> * 0.45 shadowless }
light_source { <10, 30, 40> srgb 0.9 shadowless }
Art_Reflected_Studio(1)

object { Robot(<0, 0, 0>, <0, 0, 0>, <0, 0, 0>, <0, 0, 0>, <0, 0, 0>, false) rotate y * -12 }
