// Win art, 607 x 332: the robot lies toppled on an orange-red floor under a
// black sky; the hero stands among the wreckage behind its big foot, and
// the news is written across the sky.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 8 }

#include "hero.inc"
#include "robot.inc"

background { rgb 0 }

camera {
    perspective
    location <0, 4.2, -21>
    look_at <0, 2.4, 0>
    right x * 607 / 332
    angle 54
}

light_source { <-25, 30, -20> srgb <1, 0.95, 0.88> * 1.15
    area_light x * 6, y * 6, 5, 5 adaptive 1 circular orient }
light_source { <25, 10, -25> srgb <0.7, 0.8, 1.0> * 0.35 shadowless }
light_source { <5, 25, 30> srgb 0.8 shadowless }
Art_Reflected_Studio(1)

plane {
    y, 0
    texture {
        // Darker towards the horizon, so the floor melts into the night.
        pigment {
            function { min(max((z + 10) / 60, 0), 1) }
            color_map { [0 srgb <1.0, 0.3, 0.08>] [0.45 srgb <0.85, 0.22, 0.05>] [1 srgb <0.3, 0.05, 0.01>] }
        }
        finish { ambient 0 diffuse 0.8 specular 0.15 roughness 0.05 }
    }
}

// On its back, head away to the left, arms flung out, one leg still on.
#declare Fallen = union {
    Robot_Upper(<0, 65, 0>, <32, 0, 45>, <0, 0, 115>, false)
    Robot_Leg_At(1, <0, 0, 100>)
    rotate x * 90
}
object {
    Fallen
    translate y * -min_extent(Fallen).y
    rotate y * -64
    translate <4.6, 0, -1.0>
}

// The other leg, snapped off at the hip, lies with its foot turned up right
// in front of us, its rod pointing back into the wreck.
#declare Lost_Leg = object { Robot_Leg rotate x * 90 }
object {
    Lost_Leg
    translate y * -min_extent(Lost_Leg).y
    rotate y * -20
    translate <2.0, 0, -5.3>
}

object { Hero scale 1.35 rotate y * 10 translate <3.4, 0, 0.2> }

#declare News = text {
    ttf "DejaVuSans-Bold.ttf" "ALL THE ROBOTS ARE DEFEATED!!!" 0.3, 0
}
object {
    News
    translate -(min_extent(News) + max_extent(News)) / 2
    scale 1.55
    translate <0, 7.2, 14>
    texture {
        pigment { srgb <0.25, 1.0, 0.2> }
        finish { ambient 0 diffuse 0.7 specular 0.6 roughness 0.01 emission 0.25 }
    }
}
