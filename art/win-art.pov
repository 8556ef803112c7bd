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

// The lowest point of a thing, found by shooting rays up at it from below
// on a fine grid: min_extent gives only its bounding box, which is loose
// for anything rotated, and a wreck must lie on the floor, not hover.
#macro Lowest_Point(Thing)
    #local Low = min_extent(Thing);
    #local High = max_extent(Thing);
    #local Lowest = High.y;
    #local Steps = 120;
    #for (I, 0, Steps)
        #for (J, 0, Steps)
            #local From = <Low.x + (High.x - Low.x) * I / Steps, Low.y - 1, Low.z + (High.z - Low.z) * J / Steps>;
            #local Normal = <0, 0, 0>;
            #local Hit = trace(Thing, From, y, Normal);
            #if (vlength(Normal) > 0)
                #local Lowest = min(Lowest, Hit.y);
            #end
        #end
    #end
    Lowest
#end

// On its back, arms flung out, one leg still on, its head knocked off.
#declare Fallen = union {
    Robot_Torso(<0, 0, -50>, <0, 0, 115>)
    Robot_Leg_At(1, <0, 0, 100>)
    rotate x * 90
}
object {
    Fallen
    translate y * -Lowest_Point(Fallen)
    rotate y * -76
    translate <4.6, 0, -1.4>
}

// The head, resting on one of its drums, looks our way.
#declare Lost_Head = object { Robot_Head(false) rotate z * 35 rotate y * 20 }
object {
    Lost_Head
    translate y * -Lowest_Point(Lost_Head)
    translate <-7.4, 0, 2.0>
}

// The other leg, snapped off at the hip, lies with its foot turned up right
// in front of us, its rod pointing back into the wreck.
#declare Lost_Leg = object { Robot_Leg rotate x * 90 }
object {
    Lost_Leg
    translate y * -Lowest_Point(Lost_Leg)
    rotate y * -20
    translate <2.0, 0, -5.3>
}

// Bolts shaken loose, strewn over the floor in front of the wreck (fixed
// seed: the same scatter every render).
#declare Scatter = seed(1917);
#for (I, 1, 7)
    union {
        cylinder { <-0.35, 0.2, 0>, <0.2, 0.2, 0>, 0.1 }
        cylinder { <0.2, 0.2, 0>, <0.36, 0.2, 0>, 0.2 }
        texture { Robot_Rod }
        rotate y * 360 * rand(Scatter)
        translate <-8 + 11 * rand(Scatter), 0, -6.5 + 5 * rand(Scatter)>
    }
#end

object { Hero scale 1.35 rotate y * 10 translate <3.4, 0, 0.2> }

#declare News = text {
    ttf "DejaVuSans-Bold.ttf" "ALL THE ROBOTS ARE DEFEATED!!!" 0.3, 0
}
object {
    News
    translate -(min_extent(News) + max_extent(News)) / 2
    scale 1.55
    translate <0, 8.1, 14>
    texture {
        pigment { srgb <0.25, 1.0, 0.2> }
        finish { ambient 0 diffuse 0.7 specular 0.6 roughness 0.01 emission 0.25 }
    }
}
