// Hero picture, 64 x 64, also the program's icon: the hero from the front,
// drawn as a bold squarish figure that still reads at title-bar size.
// One unit is one pixel; the finished icon is this render reduced to the
// game's 256-colour palette.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#include "hero.inc"

background { rgb 0 }

camera {
    orthographic
    location <0, 32, -100>
    look_at <0, 32, 0>
    right x * 64
    up y * 64
}

light_source { <-60, 120, -120> srgb 1.25 }
light_source { <80, 20, -100> srgb <0.9, 0.9, 1.0> * 0.35 shadowless }

// Golden brown: the scenes' gold, a shade deeper, no bumps at this size.
#declare Icon_Gold = texture {
    pigment { srgb <0.8, 0.52, 0.0> }
    finish { ambient 0 diffuse 0.85 specular 0.4 roughness 0.003 }
}

union {
    // Body and head in one: a rounded block, slightly bulging.
    superellipsoid { <0.3, 0.3> scale <15, 15.5, 7> translate <0, 36.5, 0> }
    // Horn tips at the upper corners.
    #for (Side, -1, 1, 2)
        cone { <Side * 10.5, 47, 0>, 3.6, <Side * 17.5, 61.5, -2>, 0 }
        // Thin splayed legs down to the lower corners, ending in small pads.
        cylinder { <Side * 7, 24, 0>, <Side * 27.5, 3.5, -1>, 1.3 }
        sphere { 0, 2.4 scale <1.3, 0.8, 1> translate <Side * 27.5, 3.5, -1> }
    #end
    texture { Icon_Gold }
}

// The eye, drawn flatter than the scenes' eyeball so that each part keeps
// one clean colour on the palette: pink rim, white, pink iris, black pupil.
#declare Icon_Flat = finish { ambient 0 emission 0.45 diffuse 0.6 specular 0.3 roughness 0.003 }
#declare Icon_Pink = texture { pigment { srgb <1.0, 0.3, 0.45> } finish { Icon_Flat } }
union {
    torus { 8.6, 1.8 rotate x * 90 texture { Icon_Pink } }
    intersection {
        sphere { <0, 0, 10>, 13 }
        cylinder { <0, 0, -4>, <0, 0, 4>, 7.6 }
        texture { Hero_White finish { ambient 0 emission 0.9 diffuse 0.15 } }
    }
    cylinder { <0, 0, -3.3>, <0, 0, 0>, 4.6 texture { Icon_Pink } }
    cylinder { <0, 0, -3.4>, <0, 0, 0>, 2.4 texture { Hero_Pupil } }
    sphere { <-1.3, 1.3, -3.5>, 0.8 texture { Hero_White finish { emission 1 } } }
    translate <0, 41, -6.5>
}

// Open mouth under the eye: a dark round hole with a raised lip.
torus { 3.9, 1.0 rotate x * 90 texture { Icon_Gold } translate <0, 26.5, -7.4> }
cylinder { <0, 0, 0>, <0, 0, 0.5>, 4.0 texture { Hero_Throat finish { emission 0.3 } } translate <0, 26.5, -7.6> }
