// Small robot picture, 64 x 64: the small olive-brown robot of levels 4 to
// 7 from the front. One unit is one pixel; the finished picture is this
// render reduced to the game's 256-colour palette.
#version 3.7;
global_settings { assumed_gamma 1.0 }

#include "shapes.inc"
#include "materials.inc"

background { rgb 0 }

camera {
    orthographic
    location <0, 32, -100>
    look_at <0, 32, 0>
    right x * 64
    up y * 64
}

// A warm key from high on the left, grazing the fronts so the bevels catch
// it, and a greenish light from the right: lit edges go ochre, the right
// sides dark olive, the fronts stay brown.
light_source { <-100, 110, -50> srgb 1.5 }
light_source { <120, 40, -10> srgb <0.7, 1.0, 0.25> * 1.1 shadowless }
light_source { <0, 0, -100> srgb 0.3 shadowless }

// Dark olive brown, kept off blue so it stays on the palette's warm ramp.
#declare Small_Robot_Olive = texture {
    pigment { srgb <0.4, 0.29, 0.0> }
    finish { ambient 0 diffuse 0.8 specular 0.6 roughness 0.02 metallic 1 }
}
#declare Small_Robot_Lamp = texture {
    pigment { srgb <1.0, 0.75, 0.1> }
    finish { ambient 0 diffuse 0.6 emission 0.45 specular 0.9 roughness 0.01 }
}

#declare Small_Robot = union {
    // Legs: two short blocks with broader feet, knee joints standing proud.
    #for (Side, -1, 1, 2)
        object { Round_Box(<Side * 2.5, 5, -4>, <Side * 8.5, 16, 4>, 2.0, no) }
        object { Round_Box(<Side * 1.5, 1.5, -6>, <Side * 10, 6.5, 4>, 1.8, no) }
        cylinder { <Side * 1.8, 10.5, 0>, <Side * 9.2, 10.5, 0>, 2.6 }
    #end
    // The robot above its hips, which sit on the legs' tops.
    union {
        object { Round_Box(<-9.5, 19, -4.5>, <9.5, 24, 4.5>, 1.2, no) }
        // Torso, with a raised chest plate to catch the light.
        object { Round_Box(<-11, 23, -5>, <11, 42, 5>, 2.6, no) }
        object { Round_Box(<-7, 28, -6.5>, <7, 38.5, 0>, 1.6, no) }
        // Arms held a little out and down, each a rotated block with a fist.
        #for (Side, -1, 1, 2)
            sphere { <Side * 12.5, 39, 0>, 3.6 }
            union {
                object { Round_Box(<-2.5, -13, -2.5>, <2.5, 0, 2.5>, 1.6, no) }
                object { Round_Box(<-3.2, -18, -3.2>, <3.2, -12.5, 3.2>, 1.8, no) }
                rotate z * Side * 16
                translate <Side * 13.5, 39, 0>
            }
        #end
        cylinder { <0, 41, 0>, <0, 45, 0>, 3 }
        // A small head with a spike on top.
        object { Round_Box(<-7, 44, -5>, <7, 55, 5>, 2.2, no) }
        cone { <0, 54.5, 0>, 2.4, <0, 63.5, 0>, 0 }
        // Eyes: two glowing domes in a dark visor.
        object { Round_Box(<-5.8, 47, -5.6>, <5.8, 52.5, -4>, 0.6, no) texture { pigment { srgb 0.04 } finish { diffuse 0.5 } } }
        #for (Side, -1, 1, 2)
            intersection {
                sphere { <Side * 2.9, 49.8, -4>, 2.4 }
                plane { z, -4.5 }
                texture { Small_Robot_Lamp }
            }
        #end
        // Rivets at the chest plate's corners, and vents across it.
        #for (X, -1, 1, 2)
            #for (Y, 0, 1)
                sphere { <X * 5.6, 29.4 + Y * 7.7, -6.5>, 0.9 }
            #end
        #end
        #for (I, 0, 2)
            box { <-4.5, 30.5 + I * 2.6, -7>, <4.5, 31.5 + I * 2.6, -6> texture { pigment { srgb 0.03 } finish { diffuse 0.5 } } }
        #end
        translate y * -5
    }
    texture { Small_Robot_Olive }
}
// Turned a little and seen from a little above, so a side and the tops of
// the blocks show.
object { Small_Robot translate y * -32 rotate <-10, 16, 0> translate y * 32 scale 0.95 translate x * 0.5 }
