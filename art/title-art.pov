// Title art, 607 x 392: the hero and the robot on a hot-pink slab in the
// dark, the game's name across them in gold.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 8 }

#include "hero.inc"
#include "robot.inc"

background { rgb 0 }

camera {
    perspective
    location <0, 8.0, -29>
    look_at <0, 5.6, 0>
    right x * 607 / 392
    angle 50
}

// Warm key from the upper left, a cool fill from the right, a soft fill
// from the camera's side, and a rim from behind so the figures' outlines
// stand off the black.
light_source { <-25, 35, -30> srgb <1, 0.96, 0.9> * 1.15
    area_light x * 6, y * 6, 5, 5 adaptive 1 circular orient }
light_source { <30, 12, -25> srgb <0.7, 0.8, 1.0> * 0.4 shadowless }
light_source { <-4, 9, -40> srgb <1, 0.95, 0.85> * 0.45 shadowless }
light_source { <8, 25, 30> srgb 1.0 shadowless }
Art_Reflected_Studio(1)

// The slab: its front edge runs just above the picture's bottom and its far
// corners show, so it reads as a slab floating in the dark.
box {
    <-15.5, -1.4, -7.2>, <15.5, 0, 11>
    texture {
        pigment { srgb <1.0, 0.16, 0.6> }
        finish { ambient 0 diffuse 0.8 specular 0.25 roughness 0.03 reflection { 0.06 } }
    }
}

object { Hero scale 1.9 rotate y * -30 translate <-7.6, 0, -3.5> }
object {
    Robot(<0, -10, 0>, <60, 0, 6>, <0, 0, -8>, <0, 0, 2>, <0, 0, -2>, true)
    scale 0.8 rotate y * 74 translate <6.6, 0, 3>
}

// The name, in gold, standing in front of both figures across the middle.
// It casts no shadow: the hero's face behind it stays in the light.
#declare Title_Word = text {
    ttf "DejaVuSerif-Bold.ttf" "OSTRAVEL" 0.6, 0
    scale <3.0, 3.3, 3.0>
}
object {
    Title_Word
    translate -(min_extent(Title_Word) + max_extent(Title_Word)) / 2
    rotate <-6, -3, 0>
    translate <0, 5.6, -5.5>
    texture {
        pigment { srgb <1.0, 0.8, 0.28> }
        finish { Art_Gold }
    }
    no_shadow
}
